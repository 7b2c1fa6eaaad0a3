// Keyboard input: reading keys, the refusal bell and the key filters.
#pragma once
#include "pc/key_codes.h"

constexpr int KEY_ENTER = pc::code(pc::KeyCode::enter);
constexpr int KEY_ESC = pc::code(pc::KeyCode::esc);
constexpr int KEY_TAB = pc::code(pc::KeyCode::tab);
constexpr int KEY_BACKSPACE = pc::code(pc::KeyCode::backspace);
constexpr int KEY_SPACE = pc::code(pc::KeyCode::space);

// Extended scan codes.
constexpr int KEY_F1 = pc::code(pc::KeyCode::f1);
constexpr int KEY_HOME = pc::code(pc::KeyCode::home);
constexpr int KEY_UP = pc::code(pc::KeyCode::up);
constexpr int KEY_LEFT = pc::code(pc::KeyCode::left);
constexpr int KEY_RIGHT = pc::code(pc::KeyCode::right);
constexpr int KEY_END = pc::code(pc::KeyCode::end);
constexpr int KEY_DOWN = pc::code(pc::KeyCode::down);
constexpr int KEY_INSERT = pc::code(pc::KeyCode::insert);
constexpr int KEY_DELETE = pc::code(pc::KeyCode::del);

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
