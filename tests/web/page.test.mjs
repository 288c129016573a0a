// The web build in headless Chromium as a touch phone (390 x 844 CSS pixels
// at a device scale of 2): the suite every engine plays (suite.mjs), and what
// only Chromium's own controls reach: sound, the page going to the background,
// two fingers at once.
//
//   node --test tests/web/             (./test runs it after building build-web/)
//   TRICKSHOT_CHROMIUM=PATH            another Chromium than the one on PATH
//   TRICKSHOT_WEB_SHOTS=DIR            where the screenshots go (default build-web-tree/screenshots)
//   TRICKSHOT_WEB_COLD_LOADS=N         cold loads on slow 4G to time (default 1)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchChromium } from './browsers.mjs';
import { serveSite } from './serve.mjs';
import { Game, fire, level1, playTheWebBuild, proveInTheEditor, sleep } from './suite.mjs';

const right = 'Level/UI/Right';
const pauseScreen = 'Level/UI/PauseMenu/PauseScreen';

let kit;
const pageErrors = [];
before(async () => {
  kit = await launchChromium();
  const open = kit.open;
  kit.open = () => open(pageErrors);
});
after(async () => kit?.close());

// The page going to the background (true) or coming back (false).
const hide = (game, hidden) =>
  game.d.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

// The state of the page's audio context ('running', 'suspended').
const waitForSound = (game, state) =>
  game.d.page.waitForFunction((state) => Module.SDL2?.audioContext?.state === state, state, { timeout: 5000 });

async function inLevel1(t, game) {
  await t.test('"Tap to play" started the sound; a tap on the first level button opens level 1', async () => {
    await waitForSound(game, 'running');
    await game.tap(await game.dump(), level1);
    await game.waitFor('level 1 with its three shots', (d) => d.scene === 1 && game.active(d, fire) && d.state['AmmoCount.Ammo'] === 3);
  });

  await t.test('leaving the page pauses the level and silences it', async () => {
    await hide(game, true);
    let d = await game.dump();  // no frame has run since: a hidden page may get none
    assert.ok(game.active(d, pauseScreen), 'the pause screen shows');
    assert.equal(d.time.scale, 0);
    await waitForSound(game, 'suspended');
    await hide(game, false);
    await waitForSound(game, 'running');
    await hide(game, true);  // leaving again while paused must not resume
    d = await game.dump();
    assert.ok(game.active(d, pauseScreen), 'still paused after a second leave');
    assert.equal(d.time.scale, 0);
    await hide(game, false);
    await game.tap(d, `${pauseScreen}/Resume`);
    await game.waitFor('the level running again', (d) => !game.active(d, pauseScreen) && d.time.scale === 1);
  });

  await t.test('two fingers at once: one holds an arrow, the other fires', async () => {
    const d = await game.dump();
    const aimBefore = game.object(d, 'Level/Shooter/Aim').position[0];
    const cdp = await game.d.context.newCDPSession(game.d.page);
    const arrow = game.onPage(game.shownAt(d, right)), button = game.onPage(game.shownAt(d, fire));
    const touch = (type, points) =>
      cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p, id) => ({ x: p.x, y: p.y, id })) });
    await touch('touchStart', [arrow]);
    await sleep(300);
    await touch('touchStart', [arrow, button]);
    await sleep(100);
    await touch('touchEnd', []);
    const shot = await game.waitFor('the shot from the second finger', (d) => d.state['AmmoCount.Ammo'] === 2);
    assert.ok(game.object(shot, 'Level/Shooter/Aim').position[0] > aimBefore, 'the held arrow moved the aim');
  });
}

test('the web build in Chromium', async (t) => {
  await playTheWebBuild(t, kit, { whileInLevel1: inLevel1 });
  assert.deepEqual(pageErrors, [], 'no page error');
});

test('the editor in Chromium: a level named and proved', async (t) => {
  await proveInTheEditor(t, kit);
  assert.deepEqual(pageErrors, [], 'no page error');
});

// Level 1 as a share code (`trickshot --share content/scenes/Level01.json`,
// format 1): a link made today must open in later builds too.
const level1Code =
  '1eNqLVvJJLUvNMTBU0lFS0jHWiTbSMQRCg1ggER2t5JqXmlsJlILSBjpmBgYGQMoQRIGIWJ1opfD8_JTUPOeixJJUoFIobWQKVGGMTXVqZlFKSEZmXjpQMZijAOXpYtcTGwsAvmUqXw';

test('a link with #level=CODE opens the shared level on its card, and PLAY plays it', async () => {
  const server = await serveSite();
  const game = new Game(await kit.open());
  try {
    await game.open(`${server.url}#level=${level1Code}`);
    const card = 'Canvas/Make/Card';
    const d = await game.waitFor('the card of the shared level', (d) => d.scene === 0 && d.frame >= 5 && game.active(d, card));
    assert.ok(game.active(d, 'Canvas/Make'), 'on the MAKE page');
    // Its proof is worked out in the page, as the desktop game works it out.
    await game.waitFor('the shared level\'s proof', () => game.log.some((l) => l.startsWith('shared level proved: ')), 60);
    assert.ok(game.log.includes('shared level proved: platinum, easy'), game.log.join('; '));
    await game.screenshot('shared-level-card.png');
    await game.tap(d, `${card}/Play`);
    await game.waitFor('the shared level playing, with its three shots', (d) => d.scene === 90 && game.active(d, fire) &&
      d.state['AmmoCount.Ammo'] === 3);
    assert.deepEqual(pageErrors, [], 'no page error');
  } finally {
    await game.d.close();
    await server.stop();
  }
});
