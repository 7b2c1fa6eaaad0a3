// The shared text page of a child program.
#include "pc/host/child/child_link.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

namespace pc::host {

// Only one process may write at a time, since the count is raised by a plain load and store. A
// count of 4 reads 5 during the copy and 6 after it.
void publish_screen(SharedScreen& shared, const VideoMemory& memory) {
    const std::uint32_t start = shared.sequence.load(std::memory_order_relaxed);
    shared.sequence.store(start + 1, std::memory_order_relaxed);
    // Keeps the odd count ahead of the page writes, or a reader could meet new bytes under the old
    // even count.
    std::atomic_thread_fence(std::memory_order_release);
    std::memcpy(shared.text, memory.text.data(), sizeof shared.text);
    std::copy(memory.palette.begin(), memory.palette.end(), shared.palette);
    shared.cursor_visible = memory.cursor.visible ? 1 : 0;
    shared.cursor_shape = memory.cursor.shape;
    shared.cursor_row = memory.cursor.row;
    shared.cursor_column = memory.cursor.column;
    shared.sequence.store(start + 2, std::memory_order_release);
}

bool take_screen(const SharedScreen& shared, VideoMemory& memory, std::uint32_t& last_sequence) {
    const std::uint32_t before = shared.sequence.load(std::memory_order_acquire);
    // A caller's starting value of ~0u is odd, so it matches no even count and the first page is
    // taken.
    if ((before & 1) != 0 || before == last_sequence) return false;
    // Copied aside first, so memory stays untouched if the count moves meanwhile.
    SharedScreen copy;
    std::memcpy(copy.text, shared.text, sizeof copy.text);
    std::copy(std::begin(shared.palette), std::end(shared.palette), copy.palette);
    copy.cursor_visible = shared.cursor_visible;
    copy.cursor_shape = shared.cursor_shape;
    copy.cursor_row = shared.cursor_row;
    copy.cursor_column = shared.cursor_column;
    std::atomic_thread_fence(std::memory_order_acquire);
    if (shared.sequence.load(std::memory_order_relaxed) != before) return false;
    last_sequence = before;
    std::memcpy(memory.text.data(), copy.text, sizeof copy.text);
    for (int i = 0; i < 16; ++i) memory.palette[i] = copy.palette[i] & 0x3F3F3Fu;
    memory.cursor.visible = copy.cursor_visible != 0;
    memory.cursor.shape = copy.cursor_shape;
    // Holds the cursor on the page whatever the other process wrote: row 30 becomes 24.
    memory.cursor.row = std::clamp<std::int32_t>(copy.cursor_row, 0, TEXT_ROWS - 1);
    memory.cursor.column = std::clamp<std::int32_t>(copy.cursor_column, 0, TEXT_COLUMNS - 1);
    return true;
}

SharedScreen* map_shared_screen(int fd) {
    // The mapping outlives the descriptor, which make_child_backend closes straight afterwards.
    void* at = mmap(nullptr, sizeof(SharedScreen), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return at == MAP_FAILED ? nullptr : static_cast<SharedScreen*>(at);
}

void unmap_shared_screen(SharedScreen* shared) {
    // Null is accepted because Link's destructor also runs after an open that failed before
    // mapping.
    if (shared) munmap(shared, sizeof(SharedScreen));
}

} // namespace pc::host
