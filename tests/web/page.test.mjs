// The web build in a real browser: headless Chromium as a touch phone
// (390 x 844 CSS pixels at a device scale of 2) opens build-web/ served on
// loopback, and the game is played by touch alone. What the game does is read
// from the runner's dump that the page exports (Module._trickshot_dump), and
// what it shows from screenshots, sampled where the dump places things.
//
//   node --test tests/web/             (./test runs it after building build-web/)
//   TRICKSHOT_CHROMIUM=PATH            another Chromium than the one on PATH
//   TRICKSHOT_WEB_SHOTS=DIR            where the screenshots go (default build-web/screenshots)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { decodePng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(here, '../../build-web');
const shots = process.env.TRICKSHOT_WEB_SHOTS || path.join(site, 'screenshots');
const phone = { width: 390, height: 844 };
const scale = 2;

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
};

// A static server for build-web/ on a free loopback port.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (process.env.TRICKSHOT_CHROMIUM) return process.env.TRICKSHOT_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  throw new Error('no Chromium on PATH (scripts/setup.sh web browser installs it; TRICKSHOT_CHROMIUM names another)');
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let server, browser, context, page;
const pageErrors = [];

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'trickshot.wasm')), 'build-web/ is not built (./play --web --no-serve)');
  fs.mkdirSync(shots, { recursive: true });
  server = await serve(site);
  browser = await chromium.launch({
    executablePath: findChromium(),
    // No background traffic: the machine's network is closed.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic'],
  });
  context = await browser.newContext({ viewport: phone, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
});

after(async () => {
  await browser?.close();
  server?.close();
});

const url = () => `http://127.0.0.1:${server.address().port}/`;

async function dump() {
  return JSON.parse(await page.evaluate(() => UTF8ToString(Module._trickshot_dump())));
}

// Polls the dump until `ready(dump)` holds; fails after `seconds` with `what`.
async function waitFor(what, ready, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await dump();
    if (ready(last)) return last;
    await sleep(50);
  }
  assert.fail(`${what}: not within ${seconds} s (scene ${last?.scene}, frame ${last?.frame})`);
}

function object(d, objectPath) {
  const found = d.objects.find((o) => o.path === objectPath);
  assert.ok(found, `no object ${objectPath} in scene ${d.scene}`);
  return found;
}

const active = (d, objectPath) => object(d, objectPath).active;

// Where a point of the interface canvas (720 x 1280 units, origin at the
// centre, y up) lands on the page: the game letterboxes it into the window.
function onPage([x, y]) {
  const s = Math.min(phone.width / 720, phone.height / 1280);
  return { x: phone.width / 2 + x * s, y: phone.height / 2 - y * s };
}

async function tap(d, objectPath) {
  const { x, y } = onPage(object(d, objectPath).position);
  await page.touchscreen.tap(x, y);
}

async function screenshot(name) {
  const file = path.join(shots, name);
  await page.screenshot({ path: file });
  return decodePng(fs.readFileSync(file));
}

// The colour drawn at an object's position (moved by `offset` canvas units),
// from a screenshot at device scale.
function colourOf(png, d, objectPath, offset = [0, 0]) {
  const [x0, y0] = object(d, objectPath).position;
  const { x, y } = onPage([x0 + offset[0], y0 + offset[1]]);
  return png.colourAt(x * scale, y * scale);
}

// A level button's face, beside its number or lock.
const face = (png, d, button) => colourOf(png, d, button, [45, 0]);

const brightness = ([r, g, b]) => (r + g + b) / 3;

// The page going to the background (true) or coming back (false).
const hide = (hidden) =>
  page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

// The state of the page's audio context ('running', 'suspended').
const waitForSound = (state) =>
  page.waitForFunction((state) => Module.SDL2?.audioContext?.state === state, state, { timeout: 5000 });

async function openGame() {
  await page.goto(url());
  await page.waitForFunction(() => window.Module && Module.firstFrameTime, null, { timeout: 30000 });
  return page.evaluate(() => Module.firstFrameTime);
}

const level1 = 'Canvas/Levels1/Buttons/Level1';
const level2 = 'Canvas/Levels1/Buttons/Level2';
const fire = 'Level/UI/Fire';
const right = 'Level/UI/Right';
const pauseScreen = 'Level/UI/PauseMenu/PauseScreen';

test('the web build plays by touch in a phone browser and keeps its progress', async (t) => {
  await t.test('the menu draws', async () => {
    const firstFrame = await openGame();
    t.diagnostic(`first menu frame drawn ${Math.round(firstFrame)} ms after the page opened`);
    const d = await waitFor('the level page of the menu', (d) => d.scene === 0 && d.frame >= 10 && active(d, level1));
    const png = await screenshot('menu.png');
    assert.equal(png.width, phone.width * scale, 'the page is drawn at the device pixel ratio');
    // Level 1 is open (a light button), level 2 still locked (a dark one).
    assert.ok(brightness(face(png, d, level1)) > 180, `level 1 button ${face(png, d, level1)}`);
    assert.ok(brightness(face(png, d, level2)) < 90, `level 2 button ${face(png, d, level2)}`);
    const star = colourOf(png, d, `${level1}/Star`);
    t.diagnostic(`the star of level 1 before it is won: ${star}`);
  });

  await t.test('a tap on the first level button opens level 1', async () => {
    await tap(await dump(), level1);
    await waitFor('level 1 with its three shots', (d) => d.scene === 1 && active(d, fire) && d.state['AmmoCount.Ammo'] === 3);
  });

  await t.test('leaving the page pauses the level and silences it', async () => {
    await waitForSound('running');  // started by the tap that opened the level
    await hide(true);
    let d = await dump();  // no frame has run since: a hidden page may get none
    assert.ok(active(d, pauseScreen), 'the pause screen shows');
    assert.equal(d.time.scale, 0);
    await waitForSound('suspended');
    await hide(false);
    await waitForSound('running');
    await hide(true);  // leaving again while paused must not resume
    d = await dump();
    assert.ok(active(d, pauseScreen), 'still paused after a second leave');
    assert.equal(d.time.scale, 0);
    await hide(false);
    await tap(d, `${pauseScreen}/Resume`);
    d = await waitFor('the level running again', (d) => !active(d, pauseScreen) && d.time.scale === 1);
  });

  await t.test('two fingers at once: one holds an arrow, the other fires', async () => {
    const d = await dump();
    const aimBefore = object(d, 'Level/Shooter/Aim').position[0];
    const cdp = await context.newCDPSession(page);
    const arrow = onPage(object(d, right).position), button = onPage(object(d, fire).position);
    const touch = (type, points) =>
      cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p, id) => ({ x: p.x, y: p.y, id })) });
    await touch('touchStart', [arrow]);
    await sleep(300);
    await touch('touchStart', [arrow, button]);
    await sleep(100);
    await touch('touchEnd', []);
    const after = await waitFor('the shot from the second finger', (d) => d.state['AmmoCount.Ammo'] === 2);
    assert.ok(object(after, 'Level/Shooter/Aim').position[0] > aimBefore, 'the held arrow moved the aim');
  });

  await t.test('a tap on FIRE spends a shot, and the level is won', async () => {
    // Start the level again (pause, retry): the aim back in the middle, three shots.
    await tap(await dump(), 'Level/UI/PauseMenu/PauseButton');
    await tap(await waitFor('the pause screen', (d) => active(d, pauseScreen)), `${pauseScreen}/Retry`);
    let d = await waitFor('level 1 started again', (d) => d.scene === 1 && d.state['AmmoCount.Ammo'] === 3 &&
      !active(d, pauseScreen) && d.time.scale === 1);
    await screenshot('level1.png');
    await sleep(1000);  // the gun settles before a straight shot wins level 1
    await tap(await dump(), fire);
    d = await waitFor('a shot spent', (d) => d.state['AmmoCount.Ammo'] === 2);
    d = await waitFor('level 1 won', (d) => d.state['Controller.PlatStar'][1] === true, 30);
  });

  await t.test('after a reload the level button shows the star, read from IndexedDB', async () => {
    await page.waitForFunction(() => !Module.persisting, null, { timeout: 10000 });
    await openGame();
    const d = await waitFor('the menu after the reload', (d) => d.scene === 0 && d.frame >= 10 && active(d, level1));
    assert.equal(d.state['Controller.PlatStar'][1], true, 'the platinum star of level 1 came back');
    const png = await screenshot('menu-after-win.png');
    // The star turns from grey to platinum (light, blue-white); level 2 opens.
    const star = colourOf(png, d, `${level1}/Star`);
    assert.ok(Math.min(...star) > 220, `the star of level 1 ${star}`);
    t.diagnostic(`the star of level 1 once won: ${star}`);
    assert.ok(brightness(face(png, d, level2)) > 180, `level 2 button ${face(png, d, level2)}`);
  });

  assert.deepEqual(pageErrors, [], 'no page error');
});

// Level 1 as a share code (`trickshot --share content/scenes/Level01.json`,
// format 1): a link made today must open in later builds too.
const level1Code =
  '1eNqLVvJJLUvNMTBU0lFS0jHWiTbSMQRCg1ggER2t5JqXmlsJlILSBjpmBgYGQMoQRIGIWJ1opfD8_JTUPOeixJJUoFIobWQKVGGMTXVqZlFKSEZmXjpQMZijAOXpYtcTGwsAvmUqXw';

test('a link with #level=CODE opens the shared level on its card, and PLAY plays it', async () => {
  await page.goto('about:blank');
  await page.goto(`${url()}#level=${level1Code}`);
  await page.waitForFunction(() => window.Module && Module.firstFrameTime, null, { timeout: 30000 });
  const card = 'Canvas/Make/Card';
  let d = await waitFor('the card of the shared level', (d) => d.scene === 0 && d.frame >= 5 && active(d, card));
  assert.ok(active(d, 'Canvas/Make'), 'on the MAKE page');
  await screenshot('shared-level-card.png');
  await tap(d, `${card}/Play`);
  await waitFor('the shared level playing, with its three shots', (d) => d.scene === 90 && active(d, fire) &&
    d.state['AmmoCount.Ammo'] === 3);
  assert.deepEqual(pageErrors, [], 'no page error');
});
