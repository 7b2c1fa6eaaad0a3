// Quorvan's page: the canvas the web backend draws into, the keyboard, the speaker in
// WebAudio, the maze folder kept in the browser's storage, and the page options
// (?keys=SCRIPT, ?scale=1). Under node (the tests' runs) only the options from the
// environment and the file system matter.
var QuorvanPage = (function () {
  'use strict';
  var RUN_FOLDER = '/quorvan';
  var MAZE_FOLDER = RUN_FOLDER + '/MAZ';
  var SEEDED_KEY = 'quorvan-maz-seeded';
  var TONE_LOG_LIMIT = 20000;
  var onNode = typeof process === 'object' && typeof window === 'undefined';

  var page = {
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
    storage: 'memory', // 'browser' once MAZ/ is kept in IndexedDB
    syncing: false,
    syncAgain: false,
    synced: 0, // completed saves into the browser's storage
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
    } else {
      var options = pageOptions();
      if (options.keys) ENV.QUORVAN_KEYS = options.keys;
    }
    FS.mkdirTree(RUN_FOLDER);
    FS.chdir(RUN_FOLDER);
  });

  // ---- the screen ----

  function layout() {
    if (!page.canvas || page.width === 0) return;
    var style = page.canvas.style;
    if (page.oneToOne) {
      style.width = page.width + 'px';
      style.height = page.height + 'px';
      return;
    }
    // 4:3, a whole multiple of the frame's width where one fits, in device pixels.
    var ratio = window.devicePixelRatio || 1;
    var box = page.canvas.parentElement.getBoundingClientRect();
    var room_w = Math.floor(box.width * ratio);
    var room_h = Math.floor(box.height * ratio);
    var base_w = page.width;
    var base_h = (page.width * 3) / 4;
    var scale = Math.floor(Math.min(room_w / base_w, room_h / base_h));
    var w, h;
    if (scale >= 1) {
      w = base_w * scale;
      h = base_h * scale;
    } else if (room_w * 3 <= room_h * 4) {
      w = room_w;
      h = (room_w * 3) / 4;
    } else {
      h = room_h;
      w = (room_h * 4) / 3;
    }
    style.width = w / ratio + 'px';
    style.height = h / ratio + 'px';
    // Dots kept square and sharp when enlarged; shrunk, they are blended instead of dropped.
    style.imageRendering = scale >= 1 ? 'pixelated' : 'auto';
  }

  page.frame = function (heap, at, width, height, first, last) {
    if (!page.context) {
      // Before the page is parsed: the whole picture once the canvas is there.
      page.early = {at: at, width: width, height: height};
      return;
    }
    if (width !== page.width || height !== page.height) {
      page.canvas.width = page.width = width;
      page.canvas.height = page.height = height;
      layout();
    }
    var rows = new Uint8ClampedArray(heap.buffer, at + first * width * 4, (last - first) * width * 4);
    page.context.putImageData(new ImageData(rows, width, last - first), 0, first);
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
    if (down) startAudio();
    if (!page.keyBuffer) page.keyBuffer = _malloc(32);
    stringToUTF8(event.code || '', page.keyBuffer, 32);
    var taken = Module._quorvan_web_key(page.keyBuffer, modifierBits(event), down ? 1 : 0,
                                        event.repeat ? 1 : 0);
    if (taken) event.preventDefault();
    if (down && page.waiter) page.waiter();
  }

  // ---- the speaker ----

  var LEVEL = 0.2; // as the window's synthesiser
  var RAMP_S = 0.0025;
  var LATENCY_S = 0.03;
  var SILENT_SUSPEND_MS = 2000;
  var BELL_HZ = 800;
  var BELL_S = 0.1;
  var audio = null;
  var muted = false;

  function startAudio() {
    if (audio || onNode) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    var context = new Context();
    var filter = context.createBiquadFilter();
    filter.type = 'lowpass';
    filter.frequency.value = 7000;
    filter.connect(context.destination);
    function voice() {
      var oscillator = context.createOscillator();
      oscillator.type = 'square'; // band-limited, as WebAudio makes its oscillators
      var gain = context.createGain();
      gain.gain.value = 0;
      oscillator.connect(gain);
      gain.connect(filter);
      oscillator.start();
      return {oscillator: oscillator, gain: gain};
    }
    audio = {context: context, tone: voice(), bell: voice(), offset: null, sounding: false,
             quietTimer: 0};
    audio.bell.oscillator.frequency.value = BELL_HZ;
    audio.tone.oscillator.frequency.value = 440;
    quiet();
  }

  // The audio clock time of a program time: the first sound after a pause fixes the
  // offset, so that the tones keep the spacing the program gave them.
  function audioTime(at_ms) {
    var now = audio.context.currentTime;
    var t = audio.offset === null ? -1 : at_ms / 1000 + audio.offset;
    if (t < now || t > now + 0.25) {
      audio.offset = now + LATENCY_S - at_ms / 1000;
      t = at_ms / 1000 + audio.offset;
    }
    return t;
  }

  function ramp(voice, t, level) {
    voice.gain.gain.cancelScheduledValues(t);
    voice.gain.gain.setTargetAtTime(level, t, RAMP_S / 3);
  }

  // Suspended while silent, so that an idle page costs nothing.
  function quiet() {
    clearTimeout(audio.quietTimer);
    audio.quietTimer = setTimeout(function () {
      if (!audio.sounding) {
        audio.context.suspend();
        audio.offset = null;
      }
    }, SILENT_SUSPEND_MS);
  }

  function wake() {
    clearTimeout(audio.quietTimer);
    if (audio.context.state !== 'running') audio.context.resume();
  }

  function logTone(entry) {
    if (page.tones.length >= TONE_LOG_LIMIT) page.tones.shift();
    page.tones.push(entry);
  }

  page.speaker = function (frequency_hz, at_ms) {
    logTone([at_ms, frequency_hz]);
    if (!audio) return;
    wake();
    var t = audioTime(at_ms);
    var audible = frequency_hz > 0 && frequency_hz < audio.context.sampleRate * 0.45;
    audio.sounding = frequency_hz > 0;
    if (audible) audio.tone.oscillator.frequency.setValueAtTime(frequency_hz, t);
    ramp(audio.tone, t, audible && !muted ? LEVEL : 0);
    if (!audio.sounding) quiet();
  };

  page.bell = function (at_ms) {
    logTone([at_ms, 'bell']);
    if (!audio || muted) return;
    wake();
    var t = audioTime(at_ms);
    ramp(audio.bell, t, LEVEL);
    audio.bell.gain.gain.setTargetAtTime(0, t + BELL_S, RAMP_S / 3);
    if (!audio.sounding) quiet();
  };

  // ---- the host's own keys ----

  function toggleFullScreen() {
    var screen = document.getElementById('screen');
    if (document.fullscreenElement) document.exitFullscreen();
    else if (screen.requestFullscreen) screen.requestFullscreen();
  }

  function download(blob, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  function screenshot() {
    if (!page.canvas || page.width === 0) return;
    page.canvas.toBlob(function (blob) {
      page.screenshots += 1;
      var number = String(page.screenshots).padStart(4, '0');
      if (blob) download(blob, 'quorvan-' + number + '.png');
    }, 'image/png');
  }

  function toggleMute() {
    muted = !muted;
    if (audio) {
      var t = audio.context.currentTime;
      ramp(audio.tone, t, 0);
      ramp(audio.bell, t, 0);
    }
    status(muted ? 'Sound off (Ctrl+F8 turns it on)' : '');
  }

  page.hostKey = function (which) {
    if (which === 1) toggleFullScreen();
    else if (which === 2) screenshot();
    else if (which === 3) toggleMute();
  };

  function status(text) {
    var line = !onNode && document.getElementById('status');
    if (line) line.textContent = text;
  }

  // ---- the maze folder in the browser's storage ----

  function mazeFiles() {
    return FS.readdir(MAZE_FOLDER).filter(function (name) {
      return name !== '.' && name !== '..' && FS.isFile(FS.stat(MAZE_FOLDER + '/' + name).mode);
    });
  }

  function save() {
    if (page.syncing) {
      page.syncAgain = true;
      return;
    }
    page.syncing = true;
    FS.syncfs(false, function (error) {
      page.syncing = false;
      if (error) status('The mazes could not be kept in this browser: ' + error);
      else page.synced += 1;
      if (page.syncAgain) {
        page.syncAgain = false;
        save();
      }
      listMazes();
    });
  }

  // Every change to MAZ/ is saved into the browser's storage as soon as it is made.
  function watchMazeFolder() {
    function inFolder(path) {
      if (typeof path !== 'string') return false;
      if (path.charAt(0) !== '/') path = FS.cwd() + '/' + path;
      return PATH.normalize(path).indexOf(MAZE_FOLDER + '/') === 0;
    }
    function watch(name, changes) {
      var original = FS[name];
      FS[name] = function () {
        var changed = changes.apply(null, arguments);
        var result = original.apply(FS, arguments);
        if (changed) setTimeout(save, 0);
        return result;
      };
    }
    watch('close', function (stream) {
      return stream && inFolder(stream.path) && (stream.flags & 3) !== 0;
    });
    watch('rename', function (from, to) { return inFolder(from) || inFolder(to); });
    watch('unlink', function (path) { return inFolder(path); });
  }

  // MAZ/ comes from the browser's storage; on the first visit it gets the sample mazes.
  page.openStorage = function (done) {
    if (onNode || typeof indexedDB === 'undefined') return done();
    var samples = mazeFiles().map(function (name) {
      return {name: name, bytes: FS.readFile(MAZE_FOLDER + '/' + name)};
    });
    samples.forEach(function (sample) { FS.unlink(MAZE_FOLDER + '/' + sample.name); });
    FS.mount(IDBFS, {}, MAZE_FOLDER);
    FS.syncfs(true, function (error) {
      var seeded = false;
      try { seeded = localStorage.getItem(SEEDED_KEY) === '1'; } catch (e) {}
      if (error) {
        // No storage (a private window, say): the samples, kept for this visit only.
        status('This browser keeps no files for this page: mazes last until it is closed.');
        FS.unmount(MAZE_FOLDER);
        seeded = false;
      } else {
        page.storage = 'browser';
        watchMazeFolder();
      }
      if (!seeded || error) {
        samples.forEach(function (sample) {
          FS.writeFile(MAZE_FOLDER + '/' + sample.name, sample.bytes);
        });
        if (!error) {
          try { localStorage.setItem(SEEDED_KEY, '1'); } catch (e) {}
          save();
        }
      }
      listMazes();
      done();
    });
  };

  // ---- import and download ----

  function listMazes() {
    var select = !onNode && document.getElementById('maze-list');
    if (!select) return;
    var chosen = select.value;
    select.textContent = '';
    mazeFiles().filter(function (name) { return /\.maz$/i.test(name); }).sort()
      .forEach(function (name) {
        var option = document.createElement('option');
        option.value = option.textContent = name;
        select.appendChild(option);
      });
    if (chosen) select.value = chosen;
  }

  // The maze file's name in MAZ\ for a file of the computer.
  function importedName(fileName) {
    var at = _malloc(1024);
    stringToUTF8(fileName, at, 1024);
    var name = UTF8ToString(Module._quorvan_web_import_name(at));
    _free(at);
    return name;
  }

  function importFile(file) {
    var target = importedName(file.name);
    var exists = mazeFiles().some(function (name) { return name.toUpperCase() === target; });
    if (exists && !window.confirm('MAZ\\' + target + ' exists. Replace it?')) return;
    file.arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var data = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, data);
      var name = _malloc(1024);
      stringToUTF8(file.name, name, 1024);
      var answer = UTF8ToString(Module._quorvan_web_import(name, data, bytes.length));
      _free(name);
      _free(data);
      if (answer.charAt(0) === '!') {
        status('Not imported: ' + answer.slice(1));
      } else {
        status('Imported as MAZ\\' + answer);
        if (page.storage === 'browser') save();
        listMazes();
      }
    });
  }

  function downloadMaze() {
    var name = document.getElementById('maze-list').value;
    var form = document.getElementById('maze-form').value;
    if (!name) return;
    var text = form === 'text' ? 1 : 0;
    var nameAt = _malloc(256);
    stringToUTF8(name, nameAt, 256);
    var out = _malloc(4);
    var size = Module._quorvan_web_export(nameAt, text, out);
    var bytes = size >= 0 ? HEAPU8.slice(HEAP32[out >> 2], HEAP32[out >> 2] + size) : null;
    _free(out);
    _free(nameAt);
    if (!bytes) {
      status(name + ' is no maze file');
      return;
    }
    var base = name.replace(/\.[^.]*$/, '');
    download(new Blob([bytes], {type: text ? 'text/plain' : 'application/octet-stream'}),
             text ? base + '.txt' : name);
  }

  // ---- the page ----

  function setUp() {
    page.canvas = document.getElementById('canvas');
    page.context = page.canvas.getContext('2d', {alpha: false, desynchronized: true});
    page.oneToOne = pageOptions().scale === '1';
    if (page.early) page.frame(HEAPU8, page.early.at, page.early.width, page.early.height, 0,
                               page.early.height);
    if (page.oneToOne) document.body.classList.add('one-to-one');
    window.addEventListener('resize', layout);
    document.addEventListener('fullscreenchange', layout);
    document.addEventListener('keydown', function (event) { keyEvent(event, true); });
    document.addEventListener('keyup', function (event) { keyEvent(event, false); });
    document.addEventListener('pointerdown', startAudio);
    window.addEventListener('blur', function () {
      if (Module._quorvan_web_focus_lost) Module._quorvan_web_focus_lost();
    });
    document.getElementById('import').addEventListener('change', function (event) {
      var files = event.target.files;
      for (var i = 0; i < files.length; ++i) importFile(files[i]);
      event.target.value = '';
    });
    document.getElementById('download').addEventListener('click', downloadMaze);
  }

  if (!onNode) {
    Module.print = function (text) { console.log(text); };
    Module.printErr = function (text) { console.warn(text); };
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setUp);
    else setUp();
  }

  Module.onExit = function (code) {
    page.ended = true;
    if (audio) audio.context.suspend();
    status('Quorvan has ended' + (code ? ' (exit code ' + code + ')' : '') +
           '. Reload the page to start it again.');
  };

  if (!onNode) window.quorvan = page; // for the tests and the curious
  return page;
})();
