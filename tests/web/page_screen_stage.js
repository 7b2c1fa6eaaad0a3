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
          rendering: getComputedStyle(shown[0]).imageRendering, room: {w: room.width, h: room.height}};
});

async function viewPicture(page) {
  const shot = await page.evaluate(() => {
    const view = document.getElementById('view');
    const data = view.getContext('2d').getImageData(0, 0, view.width, view.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000)
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(binary);
  });
  return Buffer.from(shot, 'base64');
}

// Every dot the same whole number of pixels on each axis: the canvas itself at whole
// multiples, or the picture enlarged dot for dot into the view and smoothed down from it
// (pixelated at any other size makes some rows of dots thicker than others); and on the
// screen, the middle of each dot in its own colour (smoothed from the picture itself, they
// would be blurred).
async function assertSharp(page, shown, what) {
  const frame = await canvasPicture(page);
  if (shown.id === 'canvas') {
    assert.ok(shown.w % frame.width === 0 && shown.h % frame.height === 0,
              `${what}: ${shown.w} x ${shown.h} is no whole multiple of ${frame.width} x ${frame.height}`);
    assert.strictEqual(shown.rendering, 'pixelated', what);
  } else {
    const kx = shown.width / frame.width, ky = shown.height / frame.height;
    assert.ok(Number.isInteger(kx) && Number.isInteger(ky), `${what}: the view at whole multiples`);
    assert.ok(shown.w <= shown.width && shown.h <= shown.height, `${what}: the view is smoothed down`);
    assert.notStrictEqual(shown.rendering, 'pixelated', what);
    const view = await viewPicture(page);
    for (let y = 0; y < shown.height; ++y) {
      for (let x = 0; x < shown.width; ++x) {
        const a = (y * shown.width + x) * 4, b = (Math.floor(y / ky) * frame.width + Math.floor(x / kx)) * 4;
        if (view.readUInt32BE(a) !== frame.rgba.readUInt32BE(b))
          assert.fail(`${what}: the view's pixel ${x},${y} is not its dot's`);
      }
    }
  }
  // Dots of two pixels and more show their own colour in their middle; smaller ones cannot
  // have a middle pixel of their own.
  if (shown.w < 2 * frame.width || shown.h < 2 * frame.height) return;
  const shot = decodePng(await page.screenshot({clip: {x: shown.x, y: shown.y, width: shown.w, height: shown.h}}));
  let worst = 0, where = '';
  for (let y = 0; y < frame.height; ++y) {
    for (let x = 0; x < frame.width; ++x) {
      const sx = Math.floor(((x + 0.5) * shot.width) / frame.width);
      const sy = Math.floor(((y + 0.5) * shot.height) / frame.height);
      const a = (sy * shot.width + sx) * 4, b = (y * frame.width + x) * 4;
      for (let k = 0; k < 3; ++k) {
        const off = Math.abs(shot.rgba[a + k] - frame.rgba[b + k]);
        if (off > worst) [worst, where] = [off, `${x},${y}`];
      }
    }
  }
  assert.ok(worst <= SHARP_TOLERANCE, `${what}: the middle of dot ${where} is off its colour by ${worst}`);
}
const SHARP_TOLERANCE = 24;

test('at 1920 x 1080 the screen fits the window at 4:3 with sharp dots; whole multiples on request',
     {timeout: 300000}, () => inBrowser(async ({work, browser, url}) => {
  const native = driver.runNative(nativeRun, work, [{shot: 'title'}, {keys: 'Enter', shot: 'bar'}]);
  const page = await browser.newPage();
  await page.setViewport({width: 1920, height: 1080, deviceScaleFactor: 1});
  await page.goto(url);
  const fits = (shown) => {
    const unit = Math.min(shown.room.w / 4, shown.room.h / 3);
    return Math.abs(shown.w - 4 * unit) <= 1 && Math.abs(shown.h - 3 * unit) <= 1;
  };
  const CASES = [
    {size: 'fit', fits},
    // The largest whole multiple of 720 x 540 that fits.
    {size: 'whole', fits: (shown) => shown.w === 720 && shown.h === 540},
  ];
  await waitForScreen(page, path.join(native.shots, 'title.png'));
  let shown = await shownScreen(page);
  assert.ok(fits(shown), `the title at ${shown.w} x ${shown.h} in ${shown.room.w} x ${shown.room.h}`);
  await assertSharp(page, shown, 'the title');
  await press(page, 'Enter');
  await waitForScreen(page, path.join(native.shots, 'bar.png'));
  for (const c of CASES) {
    if (await page.$('#size')) await page.select('#size', c.size);
    shown = await shownScreen(page);
    assert.strictEqual(shown.shown.length, 1, 'one picture shown');
    assert.ok(c.fits(shown), `${c.size}: ${shown.w} x ${shown.h} in ${shown.room.w} x ${shown.room.h}`);
    await assertSharp(page, shown, `${c.size}, the menu bar`);
  }
  // The choice is kept for the next visit.
  await page.reload();
  await page.waitForFunction(() => window.quorvan.width > 0);
  shown = await shownScreen(page);
  assert.ok(shown.w === 720 && shown.h === 540, `after a reload: ${shown.w} x ${shown.h}`);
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
