// The screen on the page in a real browser: its size in a large window with the dots
// sharp, and the keyboard back at the screen once a control below it has been used. Uses
// node's own test runner.
//
// node --test page_screen_stage.js   with QUORVAN_WWW, QUORVAN_NATIVE_RUN and CHROMIUM set.
'use strict';
const assert = require('assert');
const path = require('path');
const test = require('node:test');
const driver = require('./page_driver');
const {press, waitForScreen, canvasPicture} = driver;
const {decodePng} = require('./png_pixels');

const www = process.env.QUORVAN_WWW;
const nativeRun = process.env.QUORVAN_NATIVE_RUN;
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const inBrowser = (body) => driver.inBrowser(www, chromium, body);

// The canvas shown in the screen's room, where and how.
const shownScreen = (page) => page.evaluate(() => {
  const shown = [...document.querySelectorAll('#screen canvas')].filter((c) => c.getClientRects().length);
  const room = document.getElementById('screen').getBoundingClientRect();
  const box = shown[0].getBoundingClientRect();
  return {shown: shown.map((c) => c.id), id: shown[0].id, x: box.x, y: box.y, w: box.width,
          h: box.height, width: shown[0].width, height: shown[0].height,
          room: {w: room.width, h: room.height}};
});

// The picture as an ideal screen of w x h pixels shows it: each pixel the mean of the dots
// it covers, weighed by the area it covers of each.
function areaMean(frame, w, h) {
  const spans = (n, dots) => Array.from({length: n}, (_, i) => {
    const a = (i * dots) / n, b = ((i + 1) * dots) / n, parts = [];
    for (let d = Math.floor(a); d < Math.min(dots, Math.ceil(b)); ++d)
      parts.push([d, ((Math.min(b, d + 1) - Math.max(a, d)) * n) / dots]);
    return parts;
  });
  const columns = spans(w, frame.width), rows = spans(h, frame.height);
  const out = new Float32Array(w * h * 3);
  for (let y = 0; y < h; ++y)
    for (const [dy, wy] of rows[y])
      for (let x = 0; x < w; ++x)
        for (const [dx, wx] of columns[x])
          for (let k = 0; k < 3; ++k)
            out[(y * w + x) * 3 + k] += wy * wx * frame.rgba[(dy * frame.width + dx) * 4 + k];
  return out;
}

// A quarter of the whole range: at the sizes here the smoothing of the enlarged picture
// comes within a fifth of it, pixelated and smoothing from the picture itself to a half and more.
const SHARP_TOLERANCE = 64;

// Sharp at any size: every pixel on the screen near what an ideal screen shows there. Rows
// or columns of dots a pixel thicker than others (pixelated off whole multiples) or dots
// blurred into their neighbours (smoothed from the picture itself) are far from it. And
// the rows drawn again as the picture changes are drawn as a whole redraw draws them.
async function assertSharp(page, shown, what) {
  const frame = await canvasPicture(page);
  if (shown.id === 'canvas') {
    assert.ok(shown.w % frame.width === 0 && shown.h % frame.height === 0,
              `${what}: the canvas at ${shown.w} x ${shown.h}, no whole multiple of ${frame.width} x ${frame.height}`);
  } else {
    assert.ok(shown.width === shown.w && shown.height === shown.h, `${what}: the view drawn at its size`);
    const redrawn = await page.evaluate(() => {
      const view = document.getElementById('view');
      const context = view.getContext('2d');
      const before = context.getImageData(0, 0, view.width, view.height).data;
      window.quorvan.layout();
      const after = context.getImageData(0, 0, view.width, view.height).data;
      for (let i = 0; i < after.length; ++i) if (after[i] !== before[i]) return i / 4;
      return -1;
    });
    assert.strictEqual(redrawn, -1, `${what}: the view differs from a whole redraw at pixel ${redrawn}`);
  }
  const shot = decodePng(await page.screenshot({clip: {x: shown.x, y: shown.y, width: shown.w, height: shown.h}}));
  assert.ok(shot.width === shown.w && shot.height === shown.h, `${what}: the screenshot's size`);
  const ideal = areaMean(frame, shot.width, shot.height);
  let worst = 0, where = '';
  for (let i = 0; i < shot.width * shot.height; ++i) {
    for (let k = 0; k < 3; ++k) {
      const off = Math.abs(shot.rgba[i * 4 + k] - ideal[i * 3 + k]);
      if (off > worst) [worst, where] = [off, `${i % shot.width},${Math.floor(i / shot.width)}`];
    }
  }
  assert.ok(worst <= SHARP_TOLERANCE, `${what}: pixel ${where} is off the ideal screen by ${worst}`);
}

test('at 1920 x 1080 the screen fits the window at 4:3 with sharp dots; whole multiples on request',
     {timeout: 300000}, () => inBrowser(async ({work, browser, url}) => {
  const native = driver.runNative(nativeRun, work, [
    {shot: 'title'}, {keys: 'Enter', shot: 'bar'}, {keys: 'Right', shot: 'bar-right'},
    {keys: 'Left', shot: 'bar-left'}, {keys: 'Enter 4 Down Down Enter Down Down Enter', shot: 'maze'}]);
  const page = await browser.newPage();
  await page.setViewport({width: 1920, height: 1080, deviceScaleFactor: 1});
  await page.goto(url);
  const fits = (shown) => {
    const unit = Math.min(shown.room.w / 4, shown.room.h / 3);
    return Math.abs(shown.w - 4 * unit) <= 1 && Math.abs(shown.h - 3 * unit) <= 1;
  };
  // Each size chosen, then keys that change some rows of the screen or all of it.
  const CASES = [
    {size: 'fit', fits, keys: 'Right', shot: 'bar-right'},
    // The largest whole multiple of 720 x 540 that fits, for a text screen.
    {size: 'whole', fits: (shown) => shown.w === 720 && shown.h === 540, keys: 'Left', shot: 'bar-left'},
    // And of 640 x 480 for a graphics one: the canvas itself, each dot 2 x 2 pixels.
    {size: 'whole', fits: (shown) => shown.w === 1280 && shown.h === 960,
     keys: 'Enter 4 Down Down Enter Down Down Enter', shot: 'maze'},
  ];
  await waitForScreen(page, path.join(native.shots, 'title.png'));
  let shown = await shownScreen(page);
  assert.ok(fits(shown), `the title at ${shown.w} x ${shown.h} in ${shown.room.w} x ${shown.room.h}`);
  await assertSharp(page, shown, 'the title');
  await press(page, 'Enter');
  await waitForScreen(page, path.join(native.shots, 'bar.png'));
  for (const c of CASES) {
    if (await page.$('#size')) await page.select('#size', c.size);
    await press(page, c.keys);
    await waitForScreen(page, path.join(native.shots, c.shot + '.png'));
    shown = await shownScreen(page);
    assert.strictEqual(shown.shown.length, 1, 'one picture shown');
    assert.ok(c.fits(shown), `${c.size}: ${shown.w} x ${shown.h} in ${shown.room.w} x ${shown.room.h}`);
    await assertSharp(page, shown, `${c.size}, ${c.shot}`);
  }
  // The choice is kept for the next visit.
  await page.reload();
  await page.waitForFunction(() => window.quorvan.width > 0);
  assert.strictEqual(await page.$eval('#size', (e) => e.value), 'whole');
  shown = await shownScreen(page);
  const width = await page.evaluate(() => window.quorvan.width);
  assert.ok(shown.w % width === 0 && shown.h * 4 === shown.w * 3, `after a reload: ${shown.w} x ${shown.h}`);
}));

test('the keys go to the screen again once a control has been used', {timeout: 300000},
     () => inBrowser(async ({work, browser, url}) => {
  const native = driver.runNative(nativeRun, work, [
    {shot: 'title'}, {keys: 'Enter', shot: 'bar'}, {keys: 'Enter', shot: 'maze-menu'},
    {keys: 'Esc', shot: 'bar-again'}]);
  const page = await browser.newPage();
  await page.setViewport({width: 1000, height: 800, deviceScaleFactor: 1});
  await page.goto(url);
  await waitForScreen(page, path.join(native.shots, 'title.png'));
  const STEPS = [
    {control: '#download', use: () => page.click('#download'), keys: 'Enter', shot: 'bar'},
    {control: '#size', use: () => page.focus('#size').then(() => page.select('#size', 'whole')),
     keys: 'Enter', shot: 'maze-menu'},
    {control: '#maze-form', use: () => page.focus('#maze-form').then(() => page.select('#maze-form', 'text')),
     keys: 'Esc', shot: 'bar-again'},
  ];
  for (const step of STEPS) {
    await step.use();
    const focused = await page.evaluate(() => {
      const e = document.activeElement;
      return e && e.closest('.controls') ? e.id || e.tagName : '';
    });
    assert.strictEqual(focused, '', `after ${step.control}, the keyboard is at the screen`);
    await press(page, step.keys);
    await waitForScreen(page, path.join(native.shots, step.shot + '.png'));
  }
}));
