// Quorvan: the program's entry.
#include "pc/machine.h"

int main() {
    pc::power_on();
    pc::power_off(0);
}
