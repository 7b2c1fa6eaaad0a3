// The page's maze folder in a real browser: what a link's key script does to MAZ\ is not
// kept, an emptied MAZ\ gets the samples again, two tabs of one profile keep each other's
// mazes, and Import refuses a file too large for a maze before reading it. Uses node's own
// test runner.
//
// node --test page_storage_stage.js   with QUORVAN_WWW, QUORVAN_NATIVE_RUN and CHROMIUM set.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const test = require('node:test');
const driver = require('./page_driver');

const www = process.env.QUORVAN_WWW;
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const fixtures = path.join(__dirname, '../maze/fixtures');
const inBrowser = (body) => driver.inBrowser(www, chromium, body);

// Loads the page and waits until MAZ\ is read from the browser's storage and every write
// of the start (the samples' seeding) is done.
async function open(page, url) {
  await page.goto(url);
  await settled(page);
}

async function settled(page) {
  await page.waitForFunction(() => window.quorvan.storage !== 'memory' && window.quorvan.storageIdle(),
                             {timeout: 30000});
}

const mazesIn = (page) => page.evaluate(() =>
  Module.FS.readdir('/quorvan/MAZ').filter((n) => n !== '.' && n !== '..').sort());

async function importMaze(page, file, name) {
  await page.bringToFront();
  await (await page.$('#import')).uploadFile(file);
  await page.waitForFunction((want) => document.getElementById('status').textContent === want,
                             {timeout: 10000}, `Imported as MAZ\\${name}`);
  await settled(page);
}

// Delete Maze on the first maze of MAZ\, from the menu bar.
const DELETE_FIRST = 'Enter 6 Down Down Enter Down Down Enter y';

test('a link with ?keys= works on a copy of MAZ\\, and an emptied MAZ\\ gets the samples again',
     {timeout: 300000}, () => inBrowser(async ({work, browser, url}) => {
  const page = await browser.newPage();
  await open(page, url);
  const samples = await mazesIn(page);
  assert.ok(samples.length > 3, 'the samples are there on the first visit');
  // A maze of the user's own, first in MAZ\.
  const mine = path.join(work, 'a_mine.txt');
  fs.copyFileSync(path.join(fixtures, 'spiral_cells.txt'), mine);
  await importMaze(page, mine, 'A_MINE.MAZ');
  const kept = await mazesIn(page);
  assert.deepStrictEqual(kept, ['A_MINE.MAZ', ...samples].sort());

  // The link's script deletes three mazes, the user's own among them; the page says that
  // its MAZ\ is a copy.
  const script = ['Enter', DELETE_FIRST, DELETE_FIRST, DELETE_FIRST].join(' ');
  await page.goto(`${url}?keys=${encodeURIComponent(script)}`);
  await page.waitForFunction((left) => window.quorvan.storage !== 'memory' &&
                               Module.FS.readdir('/quorvan/MAZ').length - 2 === left,
                             {timeout: 60000}, kept.length - 3);
  const note = await page.$eval('#storage-note', (e) => (e.hidden ? '' : e.textContent));
  assert.match(note, /copy/);
  assert.ok(!(await mazesIn(page)).includes('A_MINE.MAZ'), 'the script deleted in its copy');
  await new Promise((r) => setTimeout(r, 1000)); // time enough for any write to land

  // The next visit finds every maze, and no note.
  await open(page, url);
  assert.deepStrictEqual(await mazesIn(page), kept);
  assert.strictEqual(await page.$eval('#storage-note', (e) => e.hidden), true);

  // Every maze deleted: the next visit brings the samples again.
  await page.evaluate(() => {
    for (const name of Module.FS.readdir('/quorvan/MAZ'))
      if (name !== '.' && name !== '..') Module.FS.unlink('/quorvan/MAZ/' + name);
  });
  await settled(page);
  await open(page, url);
  assert.deepStrictEqual(await mazesIn(page), samples);
}));

test('two tabs of one profile: a maze imported in each is in both after a reload',
     {timeout: 300000}, () => inBrowser(async ({browser, url}) => {
  const first = await browser.newPage();
  await open(first, url);
  const second = await browser.newPage();
  await open(second, url);
  const samples = await mazesIn(second);
  await importMaze(first, path.join(fixtures, 'spiral_cells.txt'), 'SPIRAL_C.MAZ');
  await importMaze(second, path.join(fixtures, 'spiral_narrow.txt'), 'SPIRAL_N.MAZ');
  for (const tab of [first, second]) {
    await tab.bringToFront();
    await tab.reload();
    await settled(tab);
    assert.deepStrictEqual(await mazesIn(tab), [...samples, 'SPIRAL_C.MAZ', 'SPIRAL_N.MAZ'].sort());
  }
}));

test('Import refuses a file too large for a maze by its size, before reading it',
     {timeout: 300000}, () => inBrowser(async ({work, browser, url}) => {
  const LIMIT = 1 << 20;
  const page = await browser.newPage();
  await open(page, url);
  const heapBytes = () => page.evaluate(() =>
    Object.values(Module.asm).find((v) => v instanceof WebAssembly.Memory).buffer.byteLength);
  const CASES = [
    // Up to the limit a file is read, and the reader gives its reason.
    {name: 'edge.maz', size: LIMIT, status: 'Not imported: edge.maz: 1048576 bytes; a binary maze file has 256'},
    // Past it, none of the file reaches the heap.
    {name: 'huge.maz', size: 256 * LIMIT, status: 'Not imported: huge.maz: too large for a maze file',
     unread: true},
  ];
  for (const c of CASES) {
    const file = path.join(work, c.name);
    fs.closeSync(fs.openSync(file, 'w'));
    fs.truncateSync(file, c.size);
    const before = await heapBytes();
    await page.evaluate(() => { document.getElementById('status').textContent = ''; });
    await (await page.$('#import')).uploadFile(file);
    await page.waitForFunction(() => document.getElementById('status').textContent !== '',
                               {timeout: 30000});
    assert.strictEqual(await page.$eval('#status', (e) => e.textContent), c.status);
    const grown = (await heapBytes()) - before;
    if (c.unread) assert.ok(grown < LIMIT, `${c.name}: the heap grew by ${grown} bytes`);
  }
  assert.ok(!(await mazesIn(page)).some((n) => /^(EDGE|HUGE)\.MAZ$/.test(n)));
}));
