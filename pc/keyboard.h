// The keyboard buffer, in the order DOS console input delivers codes.
#pragma once
#include <cstdint>

namespace pc {

// True when a code is waiting. A poll that finds nothing presents the screen and
// sleeps briefly (on the headless backend it moves the virtual clock on by 1 ms).
bool key_waiting();

// Waits for and removes the next code: an ordinary code, or a prefix 0 or 224
// followed, on the next call, by the scan code of an extended key.
std::uint8_t read_code();

// Puts codes into the buffer (used by backends and by the child-program link).
void push_code(std::uint8_t code);

bool key_buffer_empty();

// Empties the buffer (power-on).
void clear_keyboard();

// The typematic setting: repeat delay and repeat rate.
void set_typematic(int delay_ms, int rate_per_second);
int typematic_delay_ms();
int typematic_rate();

} // namespace pc
