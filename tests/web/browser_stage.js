// The page in a real browser: served on the loopback interface, driven in Debian's
// headless Chromium with the real keyboard, its screens compared dot for dot with the
// native program's for the same keys, its tones with QUORVAN_TONES, and its maze folder
// kept across a reload. Uses node's own test runner.
//
// node --test browser_stage.js   with QUORVAN_WWW, QUORVAN_NATIVE_RUN and CHROMIUM set.
'use strict';
const assert = require('assert');
const {spawnSync} = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const test = require('node:test');
const puppeteer = require('puppeteer-core');
const {readPng, firstDifference} = require('./png_pixels');

const www = process.env.QUORVAN_WWW;
const nativeRun = process.env.QUORVAN_NATIVE_RUN;
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const SCREEN_TIMEOUT_MS = 60000;

// ---- the native program's screens and tones for the same keys ----

function nativeFolder(work, extraMazes) {
  const folder = path.join(work, 'run');
  fs.rmSync(folder, {recursive: true, force: true});
  fs.mkdirSync(path.join(folder, 'MAZ'), {recursive: true});
  for (const entry of fs.readdirSync(nativeRun))
    if (entry !== 'MAZ' && entry !== 'capture')
      fs.symlinkSync(path.join(nativeRun, entry), path.join(folder, entry));
  for (const maze of fs.readdirSync(path.join(nativeRun, 'MAZ')))
    fs.copyFileSync(path.join(nativeRun, 'MAZ', maze), path.join(folder, 'MAZ', maze));
  for (const [name, bytes] of Object.entries(extraMazes || {}))
    fs.writeFileSync(path.join(folder, 'MAZ', name), bytes);
  return folder;
}

// Runs the native program headless on the steps' keys, a snapshot where each step names
// one. Returns the snapshots' paths by name, the tones, and the run folder.
function runNative(work, steps, extraMazes) {
  const shots = path.join(work, 'native');
  fs.mkdirSync(shots, {recursive: true});
  const script = steps.map((s) => [s.keys || '', s.shot ? `screen:${path.join(shots, s.shot)}.png` : '']
    .join(' ')).join(' ');
  const folder = nativeFolder(work, extraMazes);
  const tones = path.join(work, 'tones.txt');
  const env = Object.assign({}, process.env, {QUORVAN_HOST: 'headless', QUORVAN_KEYS: script,
                                              QUORVAN_TONES: tones});
  delete env.SHELL;
  const run = spawnSync('./quorvan', [], {cwd: folder, env, timeout: 120000});
  assert.ok(run.status === 0 || run.status === 3, `native run: ${run.stderr}`);
  const lines = fs.readFileSync(tones, 'utf8').trim().split('\n').filter(Boolean);
  return {shots, folder, tones: lines.map((l) => l.split(' '))};
}

// ---- the page ----

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream'};

function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(www, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(www) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-store'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function launch(profile) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                '--force-color-profile=srgb'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromium, headless: true, args});
}

async function canvasPicture(page) {
  const shot = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000)
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return {width: canvas.width, height: canvas.height, rgba: btoa(binary)};
  });
  return {width: shot.width, height: shot.height, rgba: Buffer.from(shot.rgba, 'base64')};
}

function crop(picture, box) {
  const rgba = Buffer.alloc(box.w * box.h * 4);
  for (let y = 0; y < box.h; ++y)
    picture.rgba.copy(rgba, y * box.w * 4, ((box.y + y) * picture.width + box.x) * 4,
                      ((box.y + y) * picture.width + box.x + box.w) * 4);
  return {width: box.w, height: box.h, rgba};
}

// Waits until the canvas shows the native snapshot (or its box), as the blinking cursor
// and the program's own pace require.
async function waitForScreen(page, pngPath, box) {
  const want = box ? crop(readPng(pngPath), box) : readPng(pngPath);
  const until = Date.now() + SCREEN_TIMEOUT_MS;
  let difference = '';
  for (;;) {
    const shown = await canvasPicture(page);
    const fits = box && shown.width >= box.x + box.w && shown.height >= box.y + box.h;
    difference = firstDifference(fits ? crop(shown, box) : shown, want);
    if (!difference) return;
    if (Date.now() > until) break;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`the page never showed ${path.basename(pngPath)}: ${difference}`);
}

async function press(page, keys) {
  for (const token of keys.split(/\s+/).filter(Boolean)) {
    const text = /^"(.*)"$/.exec(token);
    if (text) {
      for (const c of text[1]) await page.keyboard.press(c);
    } else {
      await page.keyboard.press({Esc: 'Escape', Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft',
                                 Right: 'ArrowRight', PgUp: 'PageUp', PgDn: 'PageDown'}[token] || token);
    }
    await new Promise((r) => setTimeout(r, 30));
  }
}

// ---- the test ----

// The keys of the session, the snapshot each step waits for before the next keys.
const FAST_RUN_PANEL = {x: 460, y: 200, w: 162, h: 100};
const SESSION = [
  {shot: 'title'},
  {keys: 'Enter Enter', shot: 'maze-menu'},
  {keys: '4', shot: 'chooser-root'},
  {keys: 'Down Down Enter', shot: 'chooser'},
  {keys: 'Down Down Enter', shot: 'maze'},
  {keys: 'Enter Right Enter 2 3 Right Enter 1 Down Down Enter Down Down Enter', shot: 'run-maze'},
  {keys: 'Enter wait:40000', shot: 'fast-run', box: FAST_RUN_PANEL},
  {keys: 'Esc Enter 5', shot: 'save'},
  {keys: '"WEBTEST" Enter', shot: 'saved'},
];
const AFTER_RELOAD = [
  {shot: 'title'},
  {keys: 'Enter Enter 4 Down Down Enter', shot: 'chooser-saved'},
];

function tonesOf(entries) {
  // [at_ms, hz] changes of the speaker as "hz duration" notes, bells apart.
  const notes = [];
  for (let i = 0; i < entries.length; ++i) {
    const [at, hz] = entries[i];
    if (hz === 'bell' || hz === 0) continue;
    const next = entries.slice(i + 1).find((e) => e[1] !== 'bell');
    if (next) notes.push([hz, next[0] - at]);
  }
  return notes;
}

test('the page plays the program: title, menus, Load Maze, a run to the fast run, Save, a reload',
     {timeout: 600000}, async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvan-browser-'));
  const server = await serve();
  const browser = await launch(path.join(work, 'profile'));
  try {
    const native = runNative(work, SESSION.map((s) => ({keys: s.keys, shot: s.shot})));
    const saved = fs.readFileSync(path.join(native.folder, 'MAZ', 'WEBTEST.MAZ'));
    const afterReload = runNative(path.join(work, 'again'), AFTER_RELOAD, {'WEBTEST.MAZ': saved});

    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport({width: 800, height: 600, deviceScaleFactor: 1});
    const url = `http://127.0.0.1:${server.address().port}/?scale=1`;
    await page.goto(url);

    for (const step of SESSION) {
      await press(page, (step.keys || '').replace(/wait:\d+/g, ''));
      await waitForScreen(page, path.join(native.shots, step.shot + '.png'), step.box);
      if (step.shot === 'title') {
        // One pixel per dot at the top-left corner: the page shows what the canvas holds.
        const shot = await page.screenshot({clip: {x: 0, y: 0, width: 640, height: 400}});
        const file = path.join(work, 'page-title.png');
        fs.writeFileSync(file, shot);
        assert.strictEqual(firstDifference(readPng(file), readPng(path.join(native.shots, 'title.png'))),
                           '', 'the page as shown');
        // Let the title melody play a while before the key stops it.
        await page.waitForFunction(() => window.quorvan.tones.filter((t) => t[1] > 0).length >= 9,
                                  {timeout: 30000});
      }
    }
    assert.deepStrictEqual(errors, []);

    // The tones: the same notes as the native program's, each as long (the browser's timers
    // end a note a little late under load, never early).
    const log = await page.evaluate(() => window.quorvan.tones);
    const played = tonesOf(log);
    const melody = readFullMelody(work);
    assert.ok(played.length >= 8, 'the title melody was heard');
    const expectNote = (heard, want, what) => {
      assert.strictEqual(heard[0], want[0], `${what}: frequency`);
      assert.ok(heard[1] >= want[1] - 2 && heard[1] <= want[1] + 100,
                `${what} lasts ${heard[1]} ms, not ${want[1]}`);
    };
    for (let i = 0; i < 8; ++i) expectNote(played[i], melody[i], `title note ${i}`);
    // After the title's first note, the native program played what the run plays.
    const notes = native.tones.filter((t) => t[1] !== 'bell').map((t) => [Number(t[1]), Number(t[2])]);
    const runNotes = notes.slice(1);
    assert.ok(runNotes.length >= 7, 'the goal melody is among the native tones');
    const heard = played.slice(played.length - runNotes.length);
    runNotes.forEach((want, i) => expectNote(heard[i], want, `run tone ${i}`));
    assert.strictEqual(log.filter((e) => e[1] === 'bell').length,
                       native.tones.filter((t) => t[1] === 'bell').length, 'bells');

    // The saved maze is in the browser's storage: it is there after a reload.
    await page.waitForFunction(() => window.quorvan.synced > 1, {timeout: 10000});
    const bytes = await page.evaluate(() => Array.from(Module.FS.readFile('/quorvan/MAZ/WEBTEST.MAZ')));
    assert.deepStrictEqual(Buffer.from(bytes), saved, 'the maze saved in the browser');
    await page.reload();
    for (const step of AFTER_RELOAD) {
      await press(page, step.keys || '');
      await waitForScreen(page, path.join(afterReload.shots, step.shot + '.png'));
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
});

// The title melody as the native program plays it when nobody presses a key for a while.
function readFullMelody(work) {
  const out = path.join(work, 'melody');
  fs.mkdirSync(out, {recursive: true});
  const native = runNative(out, [{keys: 'wait:20000 Enter Esc y x'}]);
  return native.tones.filter((t) => t[1] !== 'bell').map((t) => [Number(t[1]), Number(t[2])]);
}
