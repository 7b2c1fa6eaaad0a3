// Makes the README's picture of the page: the browser build served from BUILD_WWW, opened
// in headless Chromium with a key script that starts a run, shot a few seconds in.
//
// node docs/screenshots/make_web_screenshot.js [BUILD_WWW]   (default: build-web/www)
// puppeteer-core comes from tests/web (npm ci there).
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));

const www = path.resolve(process.argv[2] || path.join(__dirname, '../../build-web/www'));
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
const KEYS = 'Enter Right Enter 1 Down Down Enter Down Down Enter Enter';

(async () => {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname;
    const file = path.join(www, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(www) || !fs.existsSync(file)) return response.writeHead(404), response.end();
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvan-shot-'));
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args});
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1000, height: 820, deviceScaleFactor: 1});
    await page.goto(`http://127.0.0.1:${server.address().port}/?keys=${encodeURIComponent(KEYS)}`);
    await new Promise((r) => setTimeout(r, 16000));
    const out = path.join(__dirname, 'web-page.png');
    await page.screenshot({path: out});
    console.log(out);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
})();
