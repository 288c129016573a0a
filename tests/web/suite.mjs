// What the web build must do in every engine of phone browsers, played as a
// player would: the game's own server (scripts/web-serve.py), a cold load on a
// slow phone network, the loading screen's "Tap to play", a save the browser
// refuses, a second visit without the network, progress exported and imported
// into a fresh profile, and a phone held sideways. What the game does is read
// from the runner's dump that the page exports (Module._trickshot_dump), what
// it shows from screenshots sampled where the dump places things.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import { phone } from './browsers.mjs';
import { decodePng } from './png.mjs';
import { serveSite, site, slowNetwork } from './serve.mjs';

export const shots = process.env.TRICKSHOT_WEB_SHOTS || path.resolve(site, '../build-web-tree/screenshots');
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export const level1 = 'Canvas/Levels1/Buttons/Level1';
export const level2 = 'Canvas/Levels1/Buttons/Level2';
export const fire = 'Level/UI/Fire';
const settings = 'Canvas/Settings';
const panel = 'Canvas/SettingsPanel';
const noticeAt = [0, 604];  // the menu's one-line notice (menu/SaveNotice.h)

// The game in one browser page: its dump, its objects, taps on them.
export class Game {
  constructor(driver) {
    this.d = driver;
    this.log = [];  // every log line the dumps carried
  }

  async dump() {
    const d = JSON.parse(await this.d.evaluate(() => UTF8ToString(Module._trickshot_dump())));
    this.log.push(...d.log);
    return d;
  }

  // Polls the dump until `ready(dump)` holds; fails after `seconds` with `what`.
  async waitFor(what, ready, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    let last;
    while (Date.now() < end) {
      last = await this.dump();
      if (ready(last)) return last;
      await sleep(50);
    }
    assert.fail(`${what}: not within ${seconds} s (scene ${last?.scene}, frame ${last?.frame})`);
  }

  async until(what, fn, arg, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = await this.d.evaluate(fn, arg);
      if (value) return value;
      if (Date.now() > end) assert.fail(`${what}: not within ${seconds} s`);
      await sleep(100);
    }
  }

  // Opens the page and waits for "Tap to play" over the first frame; returns
  // the first frame's time (ms since the page opened). `tap` taps it away.
  async open(url, { tap = true } = {}) {
    await this.d.goto(url);
    const firstFrame = await this.until('the first frame behind the loading screen',
      () => window.Module && Module.firstFrameTime && document.getElementById('loading').classList.contains('ready') &&
        Module.firstFrameTime, undefined, 60);
    this.view = await this.d.evaluate(() => ({ width: innerWidth, height: innerHeight, scale: devicePixelRatio }));
    if (tap) await this.tapToPlay();
    return firstFrame;
  }

  async tapToPlay() {
    const line = await this.d.evaluate(() => document.getElementById('loading-line').textContent);
    assert.equal(line, 'Tap to play');
    await this.d.tap(this.view.width / 2, this.view.height * 0.8);
    await this.until('the loading screen gone after the tap',
      () => getComputedStyle(document.getElementById('loading')).display === 'none');
  }

  object(d, objectPath) {
    const found = d.objects.find((o) => o.path === objectPath);
    assert.ok(found, `no object ${objectPath} in scene ${d.scene}`);
    return found;
  }

  active(d, objectPath) { return this.object(d, objectPath).active; }

  // Where an object shows on the canvas: pieces of the interface held to the
  // screen's edges move with them (the dump's `shown`).
  shownAt(d, objectPath) {
    const o = this.object(d, objectPath);
    return o.shown ?? o.position;
  }

  // Where a point of the interface canvas (720 x 1280 units, origin at the
  // centre, y up) lands on the page: the canvas is fitted into the window,
  // centred, and the screen beyond it shows more of the game.
  onPage([x, y]) {
    const { width, height } = this.view;
    const s = Math.min(width / 720, height / 1280);
    return { x: width / 2 + x * s, y: height / 2 - y * s };
  }

  async tap(d, objectPath) {
    const { x, y } = this.onPage(this.shownAt(d, objectPath));
    await this.d.tap(x, y);
  }

  async screenshot(name) {
    const bytes = await this.d.screenshot();
    fs.mkdirSync(shots, { recursive: true });
    fs.writeFileSync(path.join(shots, name), bytes);
    return decodePng(bytes);
  }

  // The colour drawn at a canvas point, from a screenshot at the page's device scale.
  colourAt(png, point) {
    const { x, y } = this.onPage(point);
    return png.colourAt(x * this.view.scale, y * this.view.scale);
  }

  colourOf(png, d, objectPath, offset = [0, 0]) {
    const [x0, y0] = this.shownAt(d, objectPath);
    return this.colourAt(png, [x0 + offset[0], y0 + offset[1]]);
  }

  persisted() { return this.until('the progress copied to IndexedDB', () => !Module.persisting, undefined, 10); }
}

const brightness = ([r, g, b]) => (r + g + b) / 3;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The headers one file is served with (and its status), asked as a browser would.
function head(url, name) {
  return new Promise((resolve, reject) => {
    http.get(new URL(name, url), { headers: { 'Accept-Encoding': 'gzip, deflate, br' } }, (response) => {
      response.resume();
      resolve({ status: response.statusCode, headers: response.headers });
    }).on('error', reject);
  });
}

// Level 1 opened from the menu and won with one straight shot.
async function winLevel1(game) {
  await game.tap(await game.dump(), level1);
  await game.waitFor('level 1 with its three shots', (d) => d.scene === 1 && game.active(d, fire) &&
    d.state['AmmoCount.Ammo'] === 3 && d.time.scale === 1);
  await sleep(1500);  // the overview glides to the gun and the gun settles before a straight shot wins level 1
  await game.tap(await game.dump(), fire);
  await game.waitFor('a shot spent', (d) => d.state['AmmoCount.Ammo'] === 2);
  return game.waitFor('level 1 won', (d) => d.state['Controller.PlatStar'][1] === true, 30);
}

async function openSettings(game) {
  await game.tap(await game.dump(), settings);
  return game.waitFor('the settings panel', (d) => game.active(d, panel));
}

// Catches the next download the page starts (its bytes, as an array) and
// answers the next file chooser with `bytes`, instead of the browser's own
// dialogs, which a test cannot reach in every engine.
const catchDownload = (game) => game.d.evaluate(() => {
  window.downloaded = null;
  HTMLAnchorElement.prototype.click = function () {
    fetch(this.href).then((r) => r.arrayBuffer()).then((b) => { window.downloaded = Array.from(new Uint8Array(b)); });
  };
});
const answerFileChooser = (game, bytes) => game.d.evaluate((bytes) => {
  HTMLInputElement.prototype.click = function () {
    const files = new DataTransfer();
    files.items.add(new File([new Uint8Array(bytes)], 'player.kys'));
    this.files = files.files;
    this.dispatchEvent(new Event('change'));
  };
}, bytes);

// The whole suite in one engine. `whileInLevel1(t, game)` adds that engine's
// own checks once level 1 is open in the first visit.
export async function playTheWebBuild(t, kit, { whileInLevel1 } = {}) {
  assert.ok(fs.existsSync(path.join(site, 'trickshot.wasm')), 'build-web/ is not built (./play --web --no-serve)');
  const name = kit.name;
  let server = await serveSite();
  const slow = await slowNetwork(server.port);
  const drivers = [];
  const openDriver = async () => {
    const d = await kit.open();
    drivers.push(d);
    return d;
  };

  try {
    await t.test('served by the game\'s server: compressed, typed, and only the game\'s files', async () => {
      const wasm = await head(server.url, 'trickshot.wasm');
      assert.equal(wasm.status, 200);
      assert.equal(wasm.headers['content-type'], 'application/wasm');
      assert.equal(wasm.headers['content-encoding'], 'br');
      assert.match(wasm.headers['cache-control'], /no-cache/);
      for (const file of ['CMakeCache.txt', 'compile_commands.json', 'CMakeFiles/', '../README.md', '.hidden'])
        assert.equal((await head(server.url, file)).status, 404, file);
    });

    await t.test('a cold load on slow 4G moves at most 1.2 MB and draws its first frame', async () => {
      const runs = Number(process.env.TRICKSHOT_WEB_COLD_LOADS || 1);
      const times = [], sizes = [];
      for (let i = 0; i < runs; i++) {
        await slow.settled();
        slow.reset();
        const d = await openDriver();
        const game = new Game(d);
        times.push(await game.open(slow.url, { tap: false }));
        sizes.push(slow.counts.down + slow.counts.up);
        // The wasm came compressed, and the page's own fetch of CMakeCache.txt finds nothing.
        const seen = await d.evaluate(() => Promise.all([
          fetch('CMakeCache.txt').then((r) => r.status),
          performance.getEntriesByType('resource').filter((e) => e.name.endsWith('trickshot.wasm'))
            .map((e) => [e.encodedBodySize, e.decodedBodySize])[0] || null,
        ]));
        assert.equal(seen[0], 404);
        if (seen[1] && seen[1][0] > 0) assert.ok(seen[1][0] < seen[1][1] * 0.5, `wasm moved ${seen[1]} bytes`);
        await d.close();
        drivers.pop();
        assert.ok(sizes[i] <= 1.2e6, `a cold load moved ${sizes[i]} bytes`);
      }
      t.diagnostic(`${name}: cold load on 1.6 Mbps / 150 ms, ${runs} run(s): first frame ${times.map(Math.round).join(', ')} ms ` +
        `(median ${Math.round(median(times))}), moved ${sizes.join(', ')} bytes`);
    });

    const d = await openDriver();
    const game = new Game(d);

    await t.test('the loading screen gives way to the menu at "Tap to play"', async () => {
      const firstFrame = await game.open(server.url, { tap: false });
      t.diagnostic(`${name}: first menu frame ${Math.round(firstFrame)} ms after the page opened`);
      await game.screenshot(`web-loading-${name}.png`);
      await game.tapToPlay();
      const dm = await game.waitFor('the level page of the menu', (dm) => dm.scene === 0 && dm.frame >= 10 && game.active(dm, level1));
      const png = await game.screenshot(`web-menu-${name}.png`);
      assert.equal(png.width, Math.round(game.view.width * game.view.scale), 'the page is drawn at the device pixel ratio');
      const face = (button) => game.colourOf(png, dm, button, [45, 0]);
      assert.ok(brightness(face(level1)) > 180, `level 1 button ${face(level1)}`);
      assert.ok(brightness(face(level2)) < 90, `level 2 button ${face(level2)}`);
    });

    await t.test('pieces held to the screen\'s edges keep clear of a notch (the page\'s safe-area insets)', async () => {
      const unit = Math.min(game.view.width / 720, game.view.height / 1280);  // CSS pixels a canvas unit
      const notch = (padding) => d.evaluate((padding) => {
        document.getElementById('safe-area').style.paddingTop = padding;
        Module.measureSafeArea();
      }, padding);
      const y = game.shownAt(await game.dump(), settings)[1];
      await notch('44px');
      await game.waitFor('the settings button 44 px lower', (dm) => Math.abs(game.shownAt(dm, settings)[1] - (y - 44 / unit)) < 0.5);
      await openSettings(game);  // a tap where it now shows works it
      await game.tap(await game.dump(), `${panel}/Close`);
      await game.waitFor('the settings panel closed', (dm) => !game.active(dm, panel));
      await notch('');
      await game.waitFor('the settings button back at the top', (dm) => Math.abs(game.shownAt(dm, settings)[1] - y) < 0.5);
    });

    if (whileInLevel1) await whileInLevel1(t, game);

    await t.test('a save the browser refuses shows "Progress could not be saved"; the next change stores it', async () => {
      await d.evaluate(() => {
        window.realPut = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
      });
      let dm = await game.dump();
      if (dm.scene !== 0) {
        await game.tap(dm, 'Level/UI/PauseMenu/PauseButton');
        await game.tap(await game.waitFor('the pause screen', (x) => game.active(x, 'Level/UI/PauseMenu/PauseScreen')),
          'Level/UI/PauseMenu/PauseScreen/Menu');
        await game.waitFor('the menu', (x) => x.scene === 0 && x.frame > 0 && game.active(x, level1));
      }
      await winLevel1(game);
      await game.tap(await game.waitFor('the win screen', (x) => game.active(x, 'Level/UI/WinScreen/Menu'), 10),
        'Level/UI/WinScreen/Menu');
      dm = await game.waitFor('the menu after the win', (x) => x.scene === 0 && game.active(x, level1));
      await game.persisted();
      assert.ok(game.log.some((l) => l.includes('the browser did not store it')), 'the refusal is logged');
      await sleep(300);
      const png = await game.screenshot(`web-save-refused-${name}.png`);
      const notice = game.colourAt(png, [220, noticeAt[1] - 26]);  // the band, between its line and OK
      assert.ok(notice[0] > 120 && notice[1] < 80, `the notice's red band: ${notice}`);
      // The browser takes writes again; the next change (a setting flipped twice) stores everything.
      await d.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });
      const ok = game.onPage([315, noticeAt[1]]);
      await d.tap(ok.x, ok.y);  // the notice's OK
      await openSettings(game);
      await game.tap(await game.dump(), `${panel}/AimLine`);
      await game.tap(await game.dump(), `${panel}/AimLine`);
      await game.tap(await game.dump(), `${panel}/Close`);
      await game.persisted();
    });

    await t.test('with the server gone, the page reloads from its offline copy and plays level 1', async () => {
      await game.until('the offline copy in charge of the page', () => navigator.serviceWorker.controller !== null, undefined, 30);
      const port = server.port;
      await server.stop();
      await game.open(server.url);
      const dm = await game.waitFor('the menu, offline', (x) => x.scene === 0 && x.frame >= 10 && game.active(x, level1));
      assert.equal(dm.state['Controller.PlatStar'][1], true, 'the star stored after the refusal came back');
      await game.tap(dm, level1);
      await game.waitFor('level 1, offline', (x) => x.scene === 1 && game.active(x, fire) && x.state['AmmoCount.Ammo'] === 3 &&
        x.time.scale === 1);
      await sleep(1500);
      // FIRE takes taps down to the screen's bottom edge, in the space beyond the 9:16 canvas.
      const button = game.onPage(game.shownAt(await game.dump(), fire));
      const below = { x: button.x, y: game.view.height - 2 };
      assert.ok(below.y > game.onPage([0, -640]).y, `the page has no space below the canvas (${game.view.height} px high)`);
      await d.tap(below.x, below.y);
      await game.waitFor('a shot spent by a tap below FIRE, offline', (x) => x.state['AmmoCount.Ammo'] === 2);
      server = await serveSite(port);
    });

    await t.test('held sideways (844 x 390), the page asks to turn the phone', async () => {
      await d.resize(844, 390);
      await game.until('the turn-your-phone screen', () => getComputedStyle(document.getElementById('turn')).display === 'flex');
      await game.screenshot(`web-landscape-${name}.png`);
      await d.resize(phone.width, phone.height);
      await game.until('the game again upright', () => getComputedStyle(document.getElementById('turn')).display === 'none');
    });
    let exported;
    await t.test('export, then import into a fresh profile, brings back the star; a damaged file is refused', async () => {
      await game.open(server.url);
      await game.waitFor('the menu', (x) => x.scene === 0 && x.frame >= 5 && game.active(x, level1));
      await openSettings(game);
      await game.screenshot(`web-settings-${name}.png`);
      await catchDownload(game);
      await game.tap(await game.dump(), `${panel}/ExportProgress`);
      exported = await game.until('the exported save file', () => window.downloaded);
      assert.ok(exported.length > 100, `the export is ${exported.length} bytes`);

      // A damaged file: refused, and the star stays.
      await answerFileChooser(game, exported.slice(0, Math.floor(exported.length / 2)));
      await game.tap(await game.dump(), `${panel}/ImportProgress`);
      const refused = await game.waitFor('the refusal', () => game.log.some((l) => l.startsWith('Import refused: ')));
      assert.equal(refused.state['Controller.PlatStar'][1], true, 'the star stays after a refused import');
      await d.close();  // WebKitWebDriver drives one browser at a time
      drivers.splice(drivers.indexOf(d), 1);

      const fresh = new Game(await openDriver());
      await fresh.open(server.url);
      let dm = await fresh.waitFor('a fresh menu', (x) => x.scene === 0 && x.frame >= 5 && fresh.active(x, level1));
      assert.equal(dm.state['Controller.PlatStar'][1], false, 'a fresh profile has no star');
      await openSettings(fresh);
      await answerFileChooser(fresh, exported);
      await fresh.tap(await fresh.dump(), `${panel}/ImportProgress`);
      dm = await fresh.waitFor('the imported star', (x) => x.scene === 0 && x.state['Controller.PlatStar'][1] === true);
      await fresh.persisted();
      await fresh.open(server.url);
      dm = await fresh.waitFor('the menu after a reload', (x) => x.scene === 0 && x.frame >= 10 && fresh.active(x, level1));
      assert.equal(dm.state['Controller.PlatStar'][1], true, 'the imported star stays after a reload');
      const png = await fresh.screenshot(`web-imported-${name}.png`);
      const star = fresh.colourOf(png, dm, `${level1}/Star`);
      assert.ok(Math.min(...star) > 200, `the star of level 1 ${star}`);
    });

  } finally {
    for (const d of drivers) await d.close().catch(() => {});
    await slow.stop();
    await server.stop();
  }
}

// The editor in the browser: a new level named through the page's own input
// (the one a phone's keyboard types into), then proved by the verifier in a
// worker of the page while the game's frames go on, its progress bar filled.
export async function proveInTheEditor(t, kit) {
  const server = await serveSite();
  const d = await kit.open();
  const game = new Game(d);
  try {
    await game.open(server.url);
    let dm = await game.waitFor('the menu', (x) => x.scene === 0 && x.frame >= 5 && game.active(x, level1));
    await game.tap(dm, 'Canvas/Levels1/Tabs/Make');
    dm = await game.waitFor('the MAKE page', (x) => game.active(x, 'Canvas/Make'));
    await game.tap(dm, 'Canvas/Make/New');
    dm = await game.waitFor('the editor', (x) => x.scene === 60 && x.frame > 0 && game.active(x, 'Editor/UI/Top/Prove'));

    await t.test('the level\'s name is typed into the page\'s input', async () => {
      await game.tap(dm, 'Editor/UI/Top/Name');
      await game.until('the page\'s input, focused', () => {
        const input = document.querySelector('#text-entry input');
        // Not selected: typing goes on after the name, as with a window's keyboard.
        return input && !input.form.hidden && document.activeElement === input && input.value === 'Level 1' &&
          input.selectionStart === 7 && input.selectionEnd === 7;
      });
      const kept = await d.evaluate(() => {
        const input = document.querySelector('#text-entry input');
        input.value = 'Web pro\u00e9of \u2605';  // what the game's fonts do not draw leaves the input
        input.dispatchEvent(new Event('input'));
        const value = input.value;
        input.value = 'Web proof';
        input.dispatchEvent(new Event('input'));
        input.form.requestSubmit();
        return value;
      });
      assert.equal(kept, 'Web proof ');
      await game.until('the input gone', () => document.querySelector('#text-entry').hidden);
      await game.until('the name in the level file', () => {
        try {
          return JSON.parse(new TextDecoder().decode(Module.FS.readFile('/persist/levels/level-1.json'))).name === 'Web proof';
        } catch (error) {
          return false;
        }
      });
    });

    await t.test('PROVE proves it in a worker, the frames going on, and keeps the proof', async () => {
      const before = await game.dump();
      await game.tap(before, 'Editor/UI/Top/Prove');
      const done = await game.waitFor('the proof\'s result', () => game.log.some((l) => l.startsWith('level proved: ')), 60);
      assert.ok(game.log.includes('level proved: platinum, easy'), game.log.filter((l) => l.includes('prove')).join('; '));
      assert.ok(done.frame > before.frame, 'frames ran while it proved');
      const fill = game.object(done, 'Editor/UI/Prove/Bar/Fill').position[0];
      assert.ok(Math.abs(fill - game.object(done, 'Editor/UI/Prove/Bar').position[0]) < 1, `the bar is full (${fill})`);
      const kept = await d.evaluate(() =>
        JSON.parse(new TextDecoder().decode(Module.FS.readFile('/persist/levels/level-1.proof.json'))).result.winnable);
      assert.equal(kept, true, 'the proof is kept beside the level');
      await game.screenshot(`web-editor-proved-${kit.name}.png`);
    });

    await t.test('the search Show me makes for the player\'s gun (level 1, the shotgun) finds its win in a worker too', async () => {
      const id = await d.evaluate(() => Module.proofs.start('/content', '1', 2, 1, 0));
      assert.ok(id > 0, 'a worker started');
      // What the search found, summed up in the page (WebDriver chokes on the long result).
      const found = await game.until('the search\'s result', (id) => {
        const p = Module.proofs.get(id);
        if (!p || !p.ended) return false;
        const r = p.result ? JSON.parse(p.result) : {};
        return { winnable: r.winnable === true, fires: /click Level\/UI\/Fire/.test(r.script || '') };
      }, id, 60);
      await d.evaluate((id) => Module.proofs.end(id), id);
      assert.deepEqual(found, { winnable: true, fires: true });
    });
  } finally {
    await d.close().catch(() => {});
    await server.stop();
  }
}
