// The two sound effects and melody files (tones and delays are pc/tones.h).
#pragma once
#include <cstdint>
#include <string_view>

void falling_sweep();
void alarm_beeps();
// once = 0: repeat until a key, which is read and dropped; once = 1: play one time,
// a key ends it early and stays unread.
void play_melody(std::string_view path, int once);
// The whole-hertz frequency of a note token ("A2" -> 440), 0 for a rest.
int note_frequency(std::string_view token);
