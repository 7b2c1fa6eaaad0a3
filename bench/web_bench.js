// The browser build's figures: the bundle's size gzipped, the time from navigation to the
// first frame, and the CPU time the whole browser (page, renderer, audio) spends while the
// program idles at the menu bar and during the fast run, in Debian's headless Chromium.
//
// node bench/web_bench.js [BUILD_WEB]   (default: build-web; after ./scripts/web.sh --no-serve
// and npm ci in tests/web); QUORVAN_SIZE=whole measures the screen at whole multiples
// instead of fitted to the window.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const driver = require(path.join(__dirname, '../tests/web/page_driver'));

const build = path.resolve(process.argv[2] || path.join(__dirname, '../build-web'));
const www = path.join(build, 'www');
const nativeRun = path.join(build, 'native', 'run');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const MEASURE_MS = 10000;
const TICKS_PER_SECOND = 100; // the kernel's clock ticks in /proc/PID/stat

function bundle() {
  const sizes = {};
  for (const name of ['quorvan.wasm', 'quorvan.js', 'quorvan.data']) {
    const bytes = fs.readFileSync(path.join(www, name));
    sizes[name] = {raw: bytes.length, gzip: zlib.gzipSync(bytes, {level: 9}).length};
  }
  return sizes;
}

// CPU seconds of a process and all its descendants.
function treeCpuSeconds(root) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push({pid: Number(entry), ticks: Number(fields[11]) + Number(fields[12])});
    } catch (e) {
      // gone meanwhile
    }
  }
  let ticks = 0;
  const own = fs.readFileSync(`/proc/${root}/stat`, 'utf8');
  const fields = own.slice(own.lastIndexOf(')') + 2).split(' ');
  ticks += Number(fields[11]) + Number(fields[12]);
  const todo = [root];
  while (todo.length) {
    for (const child of children.get(todo.pop()) || []) {
      ticks += child.ticks;
      todo.push(child.pid);
    }
  }
  return ticks / TICKS_PER_SECOND;
}

async function cpuShare(pid) {
  const before = treeCpuSeconds(pid);
  const start = Date.now();
  await new Promise((r) => setTimeout(r, MEASURE_MS));
  return (treeCpuSeconds(pid) - before) / ((Date.now() - start) / 1000);
}

(async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvan-web-bench-'));
  const server = await driver.serve(www);
  const browser = await driver.launch(chromium, path.join(work, 'profile'));
  const pid = browser.process().pid;
  const size = process.env.QUORVAN_SIZE || 'fit';
  const results = {bundle: bundle(), size};
  try {
    // The screens to wait for, from the native program.
    const FAST_RUN_PANEL = {x: 460, y: 200, w: 162, h: 100};
    const native = driver.runNative(nativeRun, work, [
      {shot: 'title'},
      {keys: 'Enter', shot: 'bar'},
      {keys: 'Right Enter 2 3 Right Enter 1 Down Down Enter Down Down Enter Enter wait:40000',
       shot: 'fast-run'},
    ]);
    const page = await browser.newPage();
    await page.setViewport({width: 1000, height: 820, deviceScaleFactor: 1});
    await page.evaluateOnNewDocument((s) => localStorage.setItem('quorvan-size', s), size);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const firstFrames = [];
    for (let i = 0; i < 5; ++i) {
      await page.goto(url);
      await page.waitForFunction(() => window.quorvan && window.quorvan.firstFrameMs > 0);
      firstFrames.push(await page.evaluate(() => window.quorvan.firstFrameMs));
    }
    results.first_frame_ms = firstFrames.map((ms) => Math.round(ms));

    await driver.waitForScreen(page, path.join(native.shots, 'title.png'));
    await driver.press(page, 'Enter'); // the first key also starts the audio
    await driver.waitForScreen(page, path.join(native.shots, 'bar.png'));
    await new Promise((r) => setTimeout(r, 3000)); // the speaker falls silent and sleeps
    results.idle_at_menu_bar_cpu = await cpuShare(pid);

    await driver.press(page, 'Right Enter 2 3 Right Enter 1 Down Down Enter Down Down Enter Enter');
    await driver.waitForScreen(page, path.join(native.shots, 'fast-run.png'), FAST_RUN_PANEL);
    results.fast_run_cpu = await cpuShare(pid);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
  const total = Object.values(results.bundle).reduce((sum, s) => sum + s.gzip, 0);
  console.log(JSON.stringify(results, null, 1));
  console.log(`bundle gzipped: ${(total / 1024).toFixed(1)} KiB; first frame: ` +
              `${results.first_frame_ms.join(', ')} ms after navigation; idle at the menu bar: ` +
              `${(results.idle_at_menu_bar_cpu * 100).toFixed(2)} % of a core; fast run: ` +
              `${(results.fast_run_cpu * 100).toFixed(2)} % of a core (the whole browser)`);
})();
