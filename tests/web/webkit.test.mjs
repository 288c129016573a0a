// The web build in WebKit, the engine of every iPhone browser: Debian's
// MiniBrowser driven by WebKitWebDriver (webkit2gtk-driver) over plain HTTP,
// on an Xvfb display of its own. Taps are mouse clicks there; the suite is the
// one Chromium plays (suite.mjs).
//
//   node --test tests/web/             (./test runs it after building build-web/)
//   TRICKSHOT_MINIBROWSER=PATH, TRICKSHOT_WEBKITWEBDRIVER=PATH   others than Debian's
import { after, before, test } from 'node:test';

import { launchWebKit } from './browsers.mjs';
import { playTheWebBuild, proveInTheEditor } from './suite.mjs';

let kit;
before(async () => { kit = await launchWebKit(); });
after(async () => kit?.close());

test('the web build in WebKit', async (t) => {
  await playTheWebBuild(t, kit);
});

test('the editor in WebKit: a level named and proved', async (t) => {
  await proveInTheEditor(t, kit);
});
