// The web backend's calls into the page (pc/host/web/web_backend.cpp). The page itself is in
// web/quorvan_page.js; these only hand over.
mergeInto(LibraryManager.library, {
  // A wait: gives the browser the thread for timeout_ms, or until a key arrives when
  // wake_on_input is set.
  quorvan_web_wait: function(timeout_ms, wake_on_input) {
    Asyncify.handleSleep(function(wakeUp) {
      QuorvanPage.wait(timeout_ms, wake_on_input !== 0, wakeUp);
    });
  },

  // Opens the maze folder's storage (the first wait does, before any maze is read).
  quorvan_web_open_storage: function() {
    Asyncify.handleSleep(function(wakeUp) {
      QuorvanPage.openStorage(wakeUp);
    });
  },

  // Rows [first_row, last_row) of an RGBA picture of width x height dots.
  quorvan_web_frame: function(rgba, width, height, first_row, last_row) {
    QuorvanPage.frame(HEAPU8, rgba, width, height, first_row, last_row);
  },

  quorvan_web_speaker: function(frequency_hz, at_ms) {
    QuorvanPage.speaker(frequency_hz, at_ms);
  },

  quorvan_web_bell: function(at_ms) {
    QuorvanPage.bell(at_ms);
  },

  // 1 full screen, 2 screenshot, 3 mute (HostKey's order).
  quorvan_web_host_key: function(which) {
    QuorvanPage.hostKey(which);
  },
});
