// The browser build run headless under node against the native program: the same key
// scripts on both, and the same screens dot for dot, the same text pages, tones, console
// output and exit codes. Uses node's own test runner.
//
// node --test node_stage.js   with QUORVAN_WWW (the built page), QUORVAN_NATIVE_RUN (the
// run folder of the native build the page's data files came from) and QUORVAN_WAIT_FIXTURE
// (a build whose wait is behind a virtual call) in the environment.
'use strict';
const assert = require('assert');
const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const test = require('node:test');
const {readPng, firstDifference} = require('./png_pixels');

const www = process.env.QUORVAN_WWW;
const nativeRun = process.env.QUORVAN_NATIVE_RUN;
const CLOCK = '1718445600'; // a fixed wall clock for Date/Time and the generator's seed

// "@name.png" and "@name.txt" in a script stand for a snapshot in the side's own folder.
const CASES = [
  {
    name: 'title, menus, chooser, a maze, the editor and a whole run',
    keys: 'screen:@title.png Enter Enter screen:@maze-menu.png cells:@maze-menu.txt 4 ' +
          'screen:@chooser-root.png Down Down Enter screen:@chooser.png Down Down Enter ' +
          'screen:@maze.png Enter Enter 3 Right Right Up Up Up Tab screen:@editor.png Esc n ' +
          'Right Enter 2 3 Right Enter 1 Down Down Enter Down Down Enter Enter wait:2500 ' +
          'screen:@exploring.png wait:40000 screen:@fast-run.png Esc Esc y screen:@credits.png x',
  },
  {
    name: 'the help topics on the program\'s own screen',
    keys: 'Enter Enter Esc F1 screen:@help-menu.png 1 screen:@help.png PgDn screen:@help-2.png ' +
          'End screen:@help-end.png Esc screen:@help-back.png Right Right Esc y x',
  },
  {
    name: 'the DOS shell where there is no command interpreter',
    keys: 'Enter Enter Right Right 1 cells:@shell.txt x screen:@shell-back.png Esc Esc y x',
  },
  {
    name: 'a generated maze and the save offer',
    keys: 'Enter Enter 2 Backspace Backspace "40" Enter screen:@generated.png Enter ' +
          'screen:@save-offer.png n Esc Esc y x',
  },
  {
    name: 'Date/Time and About',
    keys: 'Enter F1 6 screen:@date.png Enter F1 7 screen:@about.png Enter Esc Esc y x',
  },
  {
    name: 'a file name left empty',
    keys: 'Enter Enter 5 "a" Backspace Enter screen:@save-empty.png Esc Esc Esc y x',
  },
];

function scriptFor(keys, folder) {
  return keys.replace(/(screen|cells):@([\w-]+\.(png|txt))/g,
                      (_, kind, file) => `${kind}:${path.join(folder, file)}`);
}

// A private run folder for the native program: its files linked, MAZ/ copied.
function nativeFolder(work) {
  const folder = path.join(work, 'run');
  fs.mkdirSync(path.join(folder, 'MAZ'), {recursive: true});
  for (const entry of fs.readdirSync(nativeRun)) {
    if (entry === 'MAZ' || entry === 'capture') continue;
    fs.symlinkSync(path.join(nativeRun, entry), path.join(folder, entry));
  }
  for (const maze of fs.readdirSync(path.join(nativeRun, 'MAZ')))
    fs.copyFileSync(path.join(nativeRun, 'MAZ', maze), path.join(folder, 'MAZ', maze));
  return folder;
}

function environment(extra) {
  const env = {};
  for (const [name, value] of Object.entries(process.env))
    if (!name.startsWith('QUORVAN_') && name !== 'SHELL') env[name] = value;
  return Object.assign(env, {QUORVAN_HOST: 'headless', QUORVAN_CLOCK: CLOCK}, extra);
}

function runBoth(keys, work) {
  const sides = {};
  for (const side of ['native', 'web']) {
    const out = path.join(work, side);
    fs.mkdirSync(out, {recursive: true});
    const env = environment({
      QUORVAN_KEYS: scriptFor(keys, out),
      QUORVAN_TONES: path.join(out, 'tones.txt'),
    });
    let run;
    if (side === 'native') {
      run = spawnSync('./quorvan', [], {cwd: nativeFolder(work), env, timeout: 120000});
    } else {
      env.QUORVAN_OUTPUT = out;
      run = spawnSync(process.execPath, ['--no-experimental-fetch', path.join(www, 'quorvan.js')],
                      {cwd: work, env, timeout: 120000});
    }
    sides[side] = {out, status: run.status, stdout: String(run.stdout), stderr: String(run.stderr)};
  }
  return sides;
}

for (const c of CASES) {
  test(c.name, () => {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvan-node-stage-'));
    try {
      const {native, web} = runBoth(c.keys, work);
      assert.strictEqual(web.status, native.status, `exit codes; web stderr: ${web.stderr}`);
      assert.strictEqual(web.stdout, native.stdout, 'console output');
      const files = fs.readdirSync(native.out).sort();
      assert.deepStrictEqual(fs.readdirSync(web.out).sort(), files, 'snapshots written');
      assert.ok(files.some((f) => f.endsWith('.png')), 'the script takes snapshots');
      for (const file of files) {
        const a = path.join(native.out, file), b = path.join(web.out, file);
        if (file.endsWith('.png'))
          assert.strictEqual(firstDifference(readPng(a), readPng(b)), '', `${file} differs`);
        else
          assert.strictEqual(fs.readFileSync(b, 'utf8'), fs.readFileSync(a, 'utf8'), `${file} differs`);
      }
    } finally {
      fs.rmSync(work, {recursive: true, force: true});
    }
  });
}

test('no wait of the browser build is reached through a function pointer', () => {
  const {check} = require('./direct_waits');
  const result = check(path.join(www, 'quorvan.js'), ['quorvan_web_wait', 'quorvan_web_open_storage']);
  assert.ok(result.waitImports > 0 && result.reaching > 1, 'the waits are found');
  assert.deepStrictEqual(result.throughPointers, []);
  // The check itself: a wait behind a virtual call is found.
  const fixture = check(process.env.QUORVAN_WAIT_FIXTURE, ['quorvan_web_wait']);
  assert.strictEqual(fixture.throughPointers.length, 1, 'the wait behind a virtual call');
});
