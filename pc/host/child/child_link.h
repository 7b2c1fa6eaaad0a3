// The link between a parent and a child that shares its screen: the text page in
// shared memory, and a packet socket for keys one way and requests the other.
#pragma once
#include <atomic>
#include <cstdint>

#include "pc/video.h"

namespace pc::host {

// Environment of the child: the backend and the descriptors of the link.
constexpr const char* CHILD_HOST_VALUE = "child";
constexpr const char* CHILD_SCREEN_VARIABLE = "QUORVAN_CHILD_SCREEN"; // shared page
constexpr const char* CHILD_LINK_VARIABLE = "QUORVAN_CHILD_LINK";     // packet socket
constexpr const char* CHILD_CLOCK_VARIABLE = "QUORVAN_CHILD_CLOCK";   // "virtual" or "real"

// Packets from the child; the parent sends each key code as a packet of one byte.
constexpr std::uint8_t PACKET_WANT_KEY = 'k'; // the child waits or polls for a key
constexpr std::uint8_t PACKET_BELL = 'b';
constexpr std::uint8_t PACKET_SPEAKER = 's'; // then the frequency, 4 bytes little-endian

// The shared text page. The child writes it whole under a sequence count that is odd
// while it writes; the parent takes a copy only when the count is even and the same
// before and after.
struct SharedScreen {
    std::atomic<std::uint32_t> sequence{0};
    std::uint8_t text[TEXT_PAGE_BYTES]{};
    std::uint32_t palette[16]{};
    std::uint8_t cursor_visible = 0;
    std::uint16_t cursor_shape = 0;
    std::int32_t cursor_row = 0;
    std::int32_t cursor_column = 0;
};
static_assert(std::atomic<std::uint32_t>::is_always_lock_free, "shared between processes");

// Writes the page, palette and cursor of memory into the shared screen.
void publish_screen(SharedScreen& shared, const VideoMemory& memory);

// Copies a consistent shared screen into memory (text page, palette, cursor) and
// returns true, or returns false when the child is writing or nothing changed since
// the sequence count seen last (last_sequence is updated).
bool take_screen(const SharedScreen& shared, VideoMemory& memory, std::uint32_t& last_sequence);

// Maps the shared screen from a memory file descriptor (nullptr on failure).
SharedScreen* map_shared_screen(int fd);
void unmap_shared_screen(SharedScreen* shared);

} // namespace pc::host
