// Driving the page for the browser tests and the benchmark: the native program's screens
// for the same keys, a loopback server for the built page, Debian's Chromium, the canvas's
// pixels.
'use strict';
const assert = require('assert');
const {spawnSync} = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {readPng, firstDifference} = require('./png_pixels');

const SCREEN_TIMEOUT_MS = 60000;

// ---- the native program's screens and tones for the same keys ----

function nativeFolder(nativeRun, work, extraMazes) {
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
function runNative(nativeRun, work, steps, extraMazes) {
  const shots = path.join(work, 'native');
  fs.mkdirSync(shots, {recursive: true});
  const script = steps.map((s) => [s.keys || '', s.shot ? `screen:${path.join(shots, s.shot)}.png` : '']
    .join(' ')).join(' ');
  const folder = nativeFolder(nativeRun, work, extraMazes);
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

function serve(www) {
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

async function launch(chromium, profile) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                '--force-color-profile=srgb'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromium, headless: true, args});
}

// Runs body({work, browser, url}) with a fresh browser profile and a server for the page,
// and cleans up after it.
async function inBrowser(www, chromium, body) {
  const os = require('os');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvan-browser-'));
  const server = await serve(www);
  const browser = await launch(chromium, path.join(work, 'profile'));
  try {
    await body({work, browser, url: `http://127.0.0.1:${server.address().port}/`});
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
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

module.exports = {runNative, serve, launch, inBrowser, canvasPicture, crop, waitForScreen, press};
