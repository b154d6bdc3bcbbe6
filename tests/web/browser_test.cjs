// The browser version in headless chromium (through playwright-core): the page served on a
// loopback port, driven by scripts in its address and by real touch events.
//
//   node tests/web/browser_test.cjs WWW_DIR [NATIVE_PROGRAM]
//
// With NATIVE_PROGRAM (the Linux build's dueltable), the page's frames and driver answers
// are compared with the window's screenshots and the headless driver's answers.
'use strict';
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const {chromium} = require('playwright-core');

const www = path.resolve(process.argv[2] || 'build-web/www');
const native = process.argv[3] ? path.resolve(process.argv[3]) : '';
const shots = path.join(path.dirname(www), 'shots');
fs.mkdirSync(shots, {recursive: true});
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'dt-web-'));
fs.mkdirSync(path.join(tmp, 'native'));

// ---- A static server for the page and the window's screenshots ---------------------------
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png'};
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = name.startsWith('native/') ? path.join(tmp, 'native', path.basename(name)) : path.join(www, path.basename(name));
  fs.readFile(file, (err, data) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    res.end(data);
  });
});

let base = '';
const url = (script, seed) => base + '/?script=' + encodeURIComponent(script) + (seed ? '&seed=' + seed : '');

// The headless driver of the Linux build on the same script (fresh settings folder).
function runNative(script, seed) {
  const dir = fs.mkdtempSync(path.join(tmp, 'data-'));
  return execFileSync(native, ['--headless', '--seed', String(seed || 5489), '--data-dir', dir, '--script', '-'],
                      {input: script, cwd: tmp, encoding: 'utf8'});
}

// Opens a driver script in `page`; resolves with its answers once the title says it ended
// and every picture of the last frame is drawn.
async function drive(page, script, seed) {
  await page.goto(url(script, seed));
  await page.waitForFunction(() => document.title.startsWith('driver:'));
  await settle(page);
  return {title: await page.title(), out: await page.textContent('#driver-out')};
}
async function settle(page) {
  await page.waitForFunction(() => Module.dtWeb && !Module.dtWeb.picturesLoading());
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// The canvas as RGBA bytes (the drawing buffer is kept, so it can be read back).
async function pixels(page, src) {
  return page.evaluate(async (src) => {
    let img = document.getElementById('screen');
    if (src) {
      img = new Image();
      img.src = src;
      await img.decode();
    }
    const c = document.createElement('canvas');
    c.width = img.width, c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const bytes = g.getImageData(0, 0, c.width, c.height).data;
    let bin = '';
    for (let i = 0; i < bytes.length; i += 0x8000) bin += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return {w: c.width, h: c.height, data: btoa(bin)};
  }, src).then((r) => ({w: r.w, h: r.h, data: Buffer.from(r.data, 'base64')}));
}
// Mean difference per channel (0..255) over a rectangle given in reference pixels
// (bottom-left origin); `turn` compares a with b turned half round.
function difference(a, b, x, y, w, h, turn) {
  const k = a.w / 720;
  let sum = 0, n = 0;
  for (let py = Math.round((1280 - y - h) * k); py < Math.round((1280 - y) * k); ++py) {
    for (let px = Math.round(x * k); px < Math.round((x + w) * k); ++px) {
      const i = (py * a.w + px) * 4;
      const j = turn ? ((b.h - 1 - py) * b.w + (b.w - 1 - px)) * 4 : (py * b.w + px) * 4;
      for (let c = 0; c < 3; ++c) sum += Math.abs(a.data[i + c] - b.data[j + c]), ++n;
    }
  }
  return sum / n;
}
// Pixels near `rgb` inside a reference rectangle.
function count(img, x, y, w, h, rgb) {
  const k = img.w / 720;
  let n = 0;
  for (let py = Math.round((1280 - y - h) * k); py < Math.round((1280 - y) * k); ++py)
    for (let px = Math.round(x * k); px < Math.round((x + w) * k); ++px) {
      const i = (py * img.w + px) * 4;
      if (Math.abs(img.data[i] - rgb[0]) + Math.abs(img.data[i + 1] - rgb[1]) + Math.abs(img.data[i + 2] - rgb[2]) < 60) ++n;
    }
  return n;
}
// "NAME active=1 pos=(x,y,z) ..." lines of `print` as {NAME: [x, y]}.
function positions(out) {
  const map = {};
  for (const m of out.matchAll(/^(\S+) active=\d pos=\(([-\d.]+),([-\d.]+),/gm)) map[m[1]] = [+m[2], +m[3]];
  return map;
}

// ---- The tests ------------------------------------------------------------------------------
const tests = [];
const test = (name, fn) => tests.push({name, fn});

// A phone: 360 x 640 CSS pixels at twice the density, so the canvas is 720 x 1280 pixels.
const phone = {viewport: {width: 360, height: 640}, deviceScaleFactor: 2, hasTouch: true, isMobile: true};

test('the menu draws both halves, the upper one turned, as the window does', async (browser) => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const script = 'load main\nframes 30\nprint i_language_card\nprint t_language_title\nprint t_language_title_up';
  const {title, out} = await drive(page, script);
  assert.equal(title, 'driver: done');
  const shot = await pixels(page);
  assert.deepEqual([shot.w, shot.h], [720, 1280], 'the canvas has a pixel for every device pixel');
  await page.screenshot({path: path.join(shots, 'menu_web.png')});

  // The language cards: the upper one is the lower one turned half round.
  const at = positions(out);
  const [cx, cy] = at.i_language_card;
  const lower = [cx - 300, cy - 200, 600, 400];
  assert.ok(difference(shot, shot, ...lower, true) < 12, 'the upper card is the lower one turned');
  // Captions: white text in both titles' boxes.
  for (const name of ['t_language_title', 't_language_title_up']) {
    const [tx, ty] = at[name];
    assert.ok(count(shot, tx - 260, ty - 35, 520, 70, [255, 255, 255]) > 300, name + ' is drawn');
  }
  if (native) {
    runNative('load main\nframes 30\nscreenshot native/menu.png');
    const win = await pixels(page, '/native/menu.png');
    fs.copyFileSync(path.join(tmp, 'native', 'menu.png'), path.join(shots, 'menu_window.png'));
    const lowerHalf = difference(shot, win, 0, 0, 720, 640), upperHalf = difference(shot, win, 0, 640, 720, 640);
    console.log(`  mean difference from the window: lower half ${lowerHalf.toFixed(1)}, upper half ${upperHalf.toFixed(1)}`);
    assert.ok(lowerHalf < 10 && upperHalf < 10, 'the page looks as the window does');
  }
  await context.close();
});

test('two fingers press two buttons in one frame; a tap starts the game', async (browser) => {
  // Where the buttons are, from the driver in a context of its own (its storage apart).
  const probe = await browser.newContext(phone);
  const {out} = await drive(await probe.newPage(),
                            'load main\nframes 2\nprint b_eng\nprint b_notice_close\nprint gamef0\nprint gamef1\nprint b_start');
  await probe.close();
  const at = positions(out);

  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(base + '/');
  await settle(page);
  const cdp = await context.newCDPSession(page);
  // Reference pixels to the page's CSS pixels: the canvas fills the 360 x 640 viewport.
  const css = ([x, y], id) => ({x: x / 2, y: (1280 - y) / 2, id});
  const frames = (n) => page.evaluate((n) => new Promise((r) => {
    const step = () => (--n <= 0 ? r() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);
  async function touch(points) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: points});
    await frames(3);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await frames(6);
  }
  const stored = () => page.evaluate(() => localStorage.getItem('dueltable.settings') || '');

  assert.equal((await page.evaluate(() => Module.dtWeb.audioState())).state, 'none', 'no sound before a touch');
  await touch([css(at.b_eng, 1)]);
  assert.match(await stored(), /^text lang "eng"$/m, 'the language press reached the game and its storage');
  const audio = await page.evaluate(() => Module.dtWeb.audioState());
  assert.equal(audio.state, 'running', 'the first touch started the sound');
  assert.ok(audio.clips > 0, 'the press sound went to Web Audio');
  await touch([css(at.b_notice_close, 1)]);
  await touch([css(at.gamef0, 1), css(at.gamef1, 2)]);  // one touch event: one frame
  await touch([css(at.b_start, 1)]);
  const text = await stored();
  assert.match(text, /^int gamecount 2$/m, 'both tiles were picked:\n' + text);
  assert.match(text, /^int game0 0$/m);
  assert.match(text, /^int game1 1$/m);
  assert.match(text, /^int playtime 1$/m, 'START began a round:\n' + text);
  await context.close();
});

test('a game played to its verdict, as the headless driver plays it', async (browser) => {
  for (const [game, name] of [['20', 'arcade'], ['14', 'classic']]) {
    const context = await browser.newContext(phone);  // fresh settings for each
    const page = await context.newPage();
    const script = `set gamecount int 1\nload ${game}\nframes 300\ntap 360 300\ntap 360 980\n` +
                   'seconds 120\nget score\nprint b_nextgame0';
    const {title, out} = await drive(page, script, 7);
    assert.equal(title, 'driver: done');
    assert.match(out, /^score = "[012]"$/m, game + ' reached a verdict:\n' + out);
    assert.match(out, /^b_nextgame0 active=1 .*text=" RESULT "/m);
    await page.screenshot({path: path.join(shots, name + '_web.png')});
    if (native) {
      assert.equal(out, runNative(script, 7), 'the page played as the Linux build plays');
      runNative(script + `\nscreenshot native/${name}.png`, 7);
      fs.copyFileSync(path.join(tmp, 'native', name + '.png'), path.join(shots, name + '_window.png'));
    }
    await context.close();
  }
});

test('every scene plays its first seconds as in the Linux build', async (browser) => {
  if (!native) return console.log('  (skipped: no Linux build to compare with)');
  // One script through every scene there is, with a finger on each half now and then.
  let script = 'set gamecount int 1\n', scenes = 0;
  for (let n = 0; n < 40; ++n) {
    const part = `load ${n}\nframes 200\ntap 200 300\ntap 520 980\nseconds 3\nsounds\ncount tag:Player\n`;
    try { runNative(part); } catch (e) { continue; }  // no such scene
    script += part, ++scenes;
  }
  console.log(`  ${scenes} scenes`);
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const {title, out} = await drive(page, script, 3);
  assert.equal(title, 'driver: done');
  assert.equal(out, runNative(script, 3));
  await context.close();
});

test('settings survive a reload; a damaged stored value is set aside with a warning', async (browser) => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const warnings = [];
  page.on('console', (m) => warnings.push(m.text()));

  assert.equal((await drive(page, 'set heart int 3\nset lang text 한국어')).title, 'driver: done');
  await page.reload();
  await page.waitForFunction(() => document.title.startsWith('driver:'));
  const again = await drive(page, 'get heart\nget lang');
  assert.equal(again.out, 'heart = 3\nlang = "한국어"\n');

  await page.evaluate(() => localStorage.setItem('dueltable.settings', '# dueltable settings 1\nint heart 3\nint heart 4\n'));
  const after = await drive(page, 'get heart');
  assert.equal(after.out, 'heart absent\n');
  const keys = await page.evaluate(() => Object.keys(localStorage));
  const aside = keys.filter((k) => k.startsWith('dueltable.settings.damaged-'));
  assert.equal(aside.length, 1, 'one damaged copy: ' + keys.join(', '));
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), aside[0]),
               '# dueltable settings 1\nint heart 3\nint heart 4\n');
  assert.ok(warnings.some((w) => w.includes('moved it aside') && w.includes(aside[0])), 'a warning:\n' + warnings.join('\n'));
  await context.close();
});

test('a bad line ends the script with its number in the title', async (browser) => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(url('load main\nfly 3'));
  await page.waitForFunction(() => document.title.startsWith('driver:'));
  assert.match(await page.title(), /^driver: line 2: /);
  await context.close();
});

// ---- Running them -------------------------------------------------------------------------
(async () => {
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  base = 'http://127.0.0.1:' + server.address().port;
  const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
  const browser = await chromium.launch({executablePath, args: ['--no-sandbox', '--disable-dev-shm-usage', '--enable-unsafe-swiftshader']});
  let failed = 0;
  for (const t of tests) {
    const start = Date.now();
    try {
      await t.fn(browser);
      console.log(`ok   ${t.name} (${Date.now() - start} ms)`);
    } catch (e) {
      ++failed;
      console.log(`FAIL ${t.name}\n  ${String(e && e.stack || e).split('\n').slice(0, 6).join('\n  ')}`);
    }
  }
  await browser.close();
  server.close();
  fs.rmSync(tmp, {recursive: true, force: true});
  console.log(failed ? `${failed} of ${tests.length} browser tests failed` : `all ${tests.length} browser tests passed`);
  process.exit(failed ? 1 : 0);
})();
