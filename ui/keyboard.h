// Keyboard input: reading keys, the refusal bell and the key filters.
#pragma once

constexpr int KEY_ENTER = 13;
constexpr int KEY_ESC = 27;
constexpr int KEY_TAB = 9;
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_SPACE = 32;

// Extended scan codes.
constexpr int KEY_F1 = 59;
constexpr int KEY_HOME = 71;
constexpr int KEY_UP = 72;
constexpr int KEY_LEFT = 75;
constexpr int KEY_RIGHT = 77;
constexpr int KEY_END = 79;
constexpr int KEY_DOWN = 80;
constexpr int KEY_INSERT = 82;
constexpr int KEY_DELETE = 83;

// Waits for a key; extended is set to 1 for an extended key (its scan code is returned).
int read_key(int& extended);
void wait_key();
bool key_waiting();
void ring_bell();

int read_yes_no_key();
int read_menu_key(int first_key, int last_key);
int read_bar_key();
int read_editor_key();
int read_list_key();
