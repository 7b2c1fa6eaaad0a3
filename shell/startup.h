// Start-up checks: the banner, the video system and the data files; the maze library tidied.
#pragma once
#include <string_view>

void set_keyboard_rate();
void print_banner();
void check_video_system();
void require_file(std::string_view path);
void check_data_files();
// Removes from MAZ\ the temporaries of Saves cut short by a kill, once a minute old.
void remove_stale_save_temporaries();
