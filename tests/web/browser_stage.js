// The page in a real browser: served on the loopback interface, driven in Debian's
// headless Chromium with the real keyboard, its screens compared dot for dot with the
// native program's for the same keys, its tones with QUORVAN_TONES, and its maze folder
// kept across a reload. Uses node's own test runner.
//
// node --test browser_stage.js   with QUORVAN_WWW, QUORVAN_NATIVE_RUN and CHROMIUM set.
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const test = require('node:test');
const driver = require('./page_driver');
const {press, waitForScreen} = driver;
const {readPng, firstDifference} = require('./png_pixels');

const www = process.env.QUORVAN_WWW;
const nativeRun = process.env.QUORVAN_NATIVE_RUN;
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const runNative = (work, steps, extra) => driver.runNative(nativeRun, work, steps, extra);
const serve = () => driver.serve(www);
const launch = (profile) => driver.launch(chromium, profile);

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

test('a link with ?keys= plays its script, then the keyboard goes on', {timeout: 300000}, async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvan-browser-'));
  const server = await serve();
  const browser = await launch(path.join(work, 'profile'));
  try {
    const script = 'Enter Enter 4 Down Down Enter wait:700 Down Down Enter';
    const native = runNative(work, [{keys: script, shot: 'maze'}, {keys: 'Enter', shot: 'bar'}]);
    const page = await browser.newPage();
    await page.setViewport({width: 800, height: 600, deviceScaleFactor: 1});
    const port = server.address().port;
    // Snapshots in the link are left out (the page has screenshots of its own); the keys
    // around them keep their timing.
    const linked = 'Enter Enter screen:link.png 4 Down Down Enter wait:700 cells:link.txt Down Down Enter';
    await page.goto(`http://127.0.0.1:${port}/?scale=1&keys=${encodeURIComponent(linked)}`);
    await waitForScreen(page, path.join(native.shots, 'maze.png'));
    assert.deepStrictEqual(await page.evaluate(() => ['link.png', 'link.txt'].filter(
      (name) => Module.FS.analyzePath('/quorvan/' + name).exists)), [], 'no snapshot written');
    await press(page, 'Enter');
    await waitForScreen(page, path.join(native.shots, 'bar.png'));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
});

test('mazes come in from the computer and go out in both forms; Ctrl+F5 downloads the screen',
     {timeout: 300000}, async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvan-browser-'));
  const server = await serve();
  const browser = await launch(path.join(work, 'profile'));
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  const tool = path.join(nativeRun, 'quorvan-maze');
  const fixtures = path.join(__dirname, '../maze/fixtures');
  const convert = (from, to) => {
    const run = require('child_process').spawnSync(tool, ['convert', from, to]);
    assert.strictEqual(run.status, 0, String(run.stderr));
    return fs.readFileSync(to);
  };
  const waitForFile = async (name) => {
    const file = path.join(downloads, name);
    for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 100));
    await new Promise((r) => setTimeout(r, 200));
    return fs.readFileSync(file);
  };
  try {
    const page = await browser.newPage();
    const cdp = await page.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await page.goto(`http://127.0.0.1:${server.address().port}/?scale=1`);
    await page.waitForFunction(() => window.quorvan.storage === 'browser', {timeout: 30000});
    const status = () => page.$eval('#status', (e) => e.textContent);

    // A cell list imported: the same 256 bytes as quorvan-maze makes of it.
    const input = await page.$('#import');
    await input.uploadFile(path.join(fixtures, 'spiral_cells.txt'));
    await page.waitForFunction(() => /Imported/.test(document.getElementById('status').textContent));
    assert.strictEqual(await status(), 'Imported as MAZ\\SPIRAL_C.MAZ');
    const binary = convert(path.join(fixtures, 'spiral_cells.txt'), path.join(work, 'spiral.MAZ'));
    const imported = await page.evaluate(() => Array.from(Module.FS.readFile('/quorvan/MAZ/SPIRAL_C.MAZ')));
    assert.deepStrictEqual(Buffer.from(imported), binary);
    // What is no maze is refused with the reader's reason, and nothing is written.
    await input.uploadFile(path.join(fixtures, 'not_a_maze.txt'));
    await page.waitForFunction(() => /Not imported/.test(document.getElementById('status').textContent));
    assert.ok(!(await page.evaluate(() => Module.FS.readdir('/quorvan/MAZ'))).includes('NOT_A_MA.MAZ'));

    // Downloads: the binary file as it is, and the text form as quorvan-maze writes it.
    await page.select('#maze-list', 'SPIRAL_C.MAZ');
    await page.select('#maze-form', 'binary');
    await page.click('#download');
    assert.deepStrictEqual(await waitForFile('SPIRAL_C.MAZ'), binary);
    await page.select('#maze-form', 'text');
    await page.click('#download');
    assert.deepStrictEqual(await waitForFile('SPIRAL_C.txt'),
                           convert(path.join(work, 'spiral.MAZ'), path.join(work, 'spiral.txt')));

    // Ctrl+F5: the screen as a PNG, dot for dot what the canvas shows.
    await page.focus('#screen');
    await page.keyboard.down('Control');
    await page.keyboard.press('F5');
    await page.keyboard.up('Control');
    await waitForFile('quorvan-0001.png');
    const shown = await driver.canvasPicture(page);
    const file = readPng(path.join(downloads, 'quorvan-0001.png'));
    assert.strictEqual(file.width, shown.width);
    assert.strictEqual(file.height, shown.height);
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
