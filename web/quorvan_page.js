// Quorvan's page: the canvas the web backend draws into, the waits, the keyboard, the
// host's own keys and the page options (?keys=SCRIPT, ?scale=1). page_screen.js shows the
// canvas at its size, page_audio.js adds the speaker, page_mazes.js the maze folder kept in
// the browser's storage (page_storage.js). Under node (the tests' runs) only the options
// from the environment and the file system matter.
var QuorvanPage = (function () {
  'use strict';
  var RUN_FOLDER = '/quorvan';
  var onNode = typeof process === 'object' && typeof window === 'undefined';

  var page = {
    onNode: onNode,
    runFolder: RUN_FOLDER,
    onSetUp: [], // what the other parts do once the page is there (page.whenSetUp)
    canvas: null,
    context: null,
    width: 0,
    height: 0,
    oneToOne: false,
    waiter: null,
    keyBuffer: 0,
    ended: false,
    firstFrameMs: -1,
    early: null, // a picture that came before the canvas
    screenshots: 0,
    tones: [], // [at_ms, frequency_hz] and [at_ms, 'bell'], for the tests
    storage: 'memory', // 'browser' once MAZ/ is kept in IndexedDB, 'copy' under ?keys=
    synced: 0, // completed writes into the browser's storage
  };

  // ---- options ----

  function pageOptions() {
    var options = {keys: '', scale: ''};
    if (onNode) return options;
    var query = new URLSearchParams(window.location.search);
    options.keys = query.get('keys') || '';
    options.scale = query.get('scale') || '';
    return options;
  }
  page.options = pageOptions();

  if (onNode) {
    // Standard output byte for byte, as the native program writes it (a line left open
    // stays open).
    Module.stdout = function (byte) {
      require('fs').writeSync(1, Buffer.from([byte]));
    };
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (onNode) {
      // The headless settings, as the native program takes them.
      Object.keys(process.env).forEach(function (name) {
        if (name.indexOf('QUORVAN_') === 0) ENV[name] = process.env[name];
      });
      // Snapshots of a run under node go to this host folder, named by the same path.
      var output = process.env.QUORVAN_OUTPUT;
      if (output) {
        FS.mkdirTree(output);
        FS.mount(NODEFS, {root: output}, output);
      }
    } else if (page.options.keys) {
      ENV.QUORVAN_KEYS = page.options.keys;
    }
    FS.mkdirTree(RUN_FOLDER);
    FS.chdir(RUN_FOLDER);
  });

  // ---- the screen ----

  page.frame = function (heap, at, width, height, first, last) {
    if (!page.context) {
      // Before the page is parsed: the whole picture once the canvas is there.
      page.early = {at: at, width: width, height: height};
      return;
    }
    if (width !== page.width || height !== page.height) {
      page.canvas.width = page.width = width;
      page.canvas.height = page.height = height;
      page.layout();
    }
    var rows = new Uint8ClampedArray(heap.buffer, at + first * width * 4, (last - first) * width * 4);
    page.context.putImageData(new ImageData(rows, width, last - first), 0, first);
    page.drawn(first, last);
    if (page.firstFrameMs < 0) {
      page.firstFrameMs = performance.now();
      if (performance.mark) performance.mark('quorvan-first-frame');
    }
  };

  // ---- waits ----

  page.wait = function (timeout_ms, onInput, wakeUp) {
    var done = false;
    var timer = 0;
    function wake() {
      if (done) return;
      done = true;
      clearTimeout(timer);
      if (page.waiter === wake) page.waiter = null;
      wakeUp();
    }
    timer = setTimeout(wake, Math.max(0, timeout_ms));
    if (onInput) page.waiter = wake;
  };

  // ---- keys ----

  var MOD_SHIFT = 1, MOD_CTRL = 2, MOD_ALT = 4, MOD_CAPS = 8, MOD_NUM = 16, MOD_META = 32;

  function modifierBits(event) {
    var bits = 0;
    if (event.shiftKey) bits |= MOD_SHIFT;
    if (event.ctrlKey) bits |= MOD_CTRL;
    if (event.altKey) bits |= MOD_ALT;
    if (event.metaKey) bits |= MOD_META;
    if (event.getModifierState && event.getModifierState('CapsLock')) bits |= MOD_CAPS;
    if (event.getModifierState && event.getModifierState('NumLock')) bits |= MOD_NUM;
    return bits;
  }

  function forTheProgram(event) {
    var target = event.target;
    return !(target && target.closest && target.closest('.controls'));
  }

  function keyEvent(event, down) {
    if (page.ended || !Module._quorvan_web_key || !forTheProgram(event)) return;
    if (down) page.startAudio();
    if (!page.keyBuffer) page.keyBuffer = _malloc(32);
    stringToUTF8(event.code || '', page.keyBuffer, 32);
    var taken = Module._quorvan_web_key(page.keyBuffer, modifierBits(event), down ? 1 : 0,
                                        event.repeat ? 1 : 0);
    if (taken) event.preventDefault();
    if (down && page.waiter) page.waiter();
  }

  // ---- the host's own keys ----

  function toggleFullScreen() {
    var screen = document.getElementById('screen');
    if (document.fullscreenElement) document.exitFullscreen();
    else if (screen.requestFullscreen) screen.requestFullscreen();
  }

  page.download = function (blob, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  };

  function screenshot() {
    if (!page.canvas || page.width === 0) return;
    page.canvas.toBlob(function (blob) {
      page.screenshots += 1;
      var number = String(page.screenshots).padStart(4, '0');
      if (blob) page.download(blob, 'quorvan-' + number + '.png');
    }, 'image/png');
  }

  page.hostKey = function (which) {
    if (which === 1) toggleFullScreen();
    else if (which === 2) screenshot();
    else if (which === 3) page.toggleMute();
  };

  // The keyboard goes back to the screen once a control below it has been used.
  page.focusScreen = function () {
    var screen = document.getElementById('screen');
    if (screen && document.activeElement !== screen) screen.focus({preventScroll: true});
  };

  function watchControls() {
    // The controls' own handlers have run by then: these listen where the events bubble to.
    var controls = document.querySelector('.controls');
    controls.addEventListener('change', page.focusScreen);
    controls.addEventListener('click', function (event) {
      if (event.target.closest('button')) page.focusScreen();
    });
  }

  page.status = function (text) {
    var line = !onNode && document.getElementById('status');
    if (line) line.textContent = text;
  };

  // ---- the page ----

  // Runs part once the page's elements are there (at once when they are already).
  page.whenSetUp = function (part) {
    if (page.context) part();
    else page.onSetUp.push(part);
  };

  function setUp() {
    page.canvas = document.getElementById('canvas');
    page.context = page.canvas.getContext('2d', {alpha: false, desynchronized: true});
    page.oneToOne = page.options.scale === '1';
    if (page.oneToOne) document.body.classList.add('one-to-one');
    watchControls();
    document.addEventListener('keydown', function (event) { keyEvent(event, true); });
    document.addEventListener('keyup', function (event) { keyEvent(event, false); });
    document.addEventListener('pointerdown', function () { page.startAudio(); });
    window.addEventListener('blur', function () {
      if (Module._quorvan_web_focus_lost) Module._quorvan_web_focus_lost();
    });
    page.onSetUp.forEach(function (part) { part(); });
    if (page.early) page.frame(HEAPU8, page.early.at, page.early.width, page.early.height, 0,
                               page.early.height);
  }

  if (!onNode) {
    Module.print = function (text) { console.log(text); };
    Module.printErr = function (text) { console.warn(text); };
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setUp);
    else setUp();
  }

  Module.onExit = function (code) {
    page.ended = true;
    page.stopAudio();
    page.status('Quorvan has ended' + (code ? ' (exit code ' + code + ')' : '') +
           '. Reload the page to start it again.');
  };

  if (!onNode) window.quorvan = page; // for the tests and the curious
  return page;
})();
