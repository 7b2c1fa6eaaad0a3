// The PC speaker on the page: WebAudio oscillators (band-limited square waves, as WebAudio
// makes them) through a gentle low-pass, with short ramps, every change scheduled on the
// audio clock at the program's time for it; the console bell beside it. The audio starts
// with the first key or click (browsers allow sound only after one) and sleeps while silent.
(function (page) {
  'use strict';
  var TONE_LOG_LIMIT = 20000;
  var LEVEL = 0.2; // as the window's synthesiser
  var RAMP_S = 0.0025;
  var LATENCY_S = 0.03;
  var SILENT_SUSPEND_MS = 2000;
  var BELL_HZ = 800;
  var BELL_S = 0.1;
  var audio = null;
  var muted = false;

  page.startAudio = function () {
    if (audio || page.onNode) return;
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
  };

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

  page.toggleMute = function () {
    muted = !muted;
    if (audio) {
      var t = audio.context.currentTime;
      ramp(audio.tone, t, 0);
      ramp(audio.bell, t, 0);
    }
    page.status(muted ? 'Sound off (Ctrl+F8 turns it on)' : '');
  };

  page.stopAudio = function () {
    if (audio) audio.context.suspend();
  };
})(QuorvanPage);
