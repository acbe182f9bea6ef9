// The browser build played in headless Chromium on phone-sized pages with touch: it loads clean,
// shows the splash and the start screen, a tap starts a run and taps strike walkers, the match
// draws a busy picture, a save outlives a reload, and the browser's refusals leave the game going
// with a word to the player and the earlier save whole.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import {
  chromiumPath, events, gameBox, launch, magentaShare, openPhone, phones, screenshotColours, startServer, tapAt, waitFor,
  waitForEvent, webDir,
} from './page.mjs';

const built = existsSync(path.join(webDir, 'quillmoor.html'));
const skip = !built ? 'build/web/ is not built (scripts/web)' : !chromiumPath() ? 'no chromium' : false;
const shots = path.join(webDir, '..', 'web-test-shots');
const size = '1080x1920';
// Where the terms pop-up's "OK" stands on the start screen, in fractions of the game's screen.
const okButton = [0.68, 0.55];

let browser, server, url;
before(async () => {
  if (skip) return;
  mkdirSync(shots, { recursive: true });
  ({ server, url } = await startServer());
  browser = await launch();
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

const address = (query = '') => `${url}?seed=1&trace&size=${size}${query}`;

async function startScreen(page) {
  await waitForEvent(page, 'scene', { name: 'GameScene' });
  await waitForEvent(page, 'popup', { type: 'TERMS' });
  // The start-up splash plays over the start screen before it takes taps.
  await page.waitForTimeout(2500);
}

async function acceptTerms(page) {
  const box = await gameBox(page, size);
  const saves = (await events(page, 'save')).length;
  for (let i = 0; i < 10 && (await events(page, 'save')).length === saves; i++) {
    await tapAt(page, box, ...okButton);
    await page.waitForTimeout(500);
  }
  await waitForEvent(page, 'save', { ok: true });
}

// A tap on the start screen starts a run (once the pop-up's closing has let go of the screen).
async function startRun(page, box) {
  for (let i = 0; i < 20 && (await events(page, 'salvo')).length === 0; i++) {
    await tapAt(page, box, 0.5, 0.5);
    await page.waitForTimeout(500);
  }
  await waitForEvent(page, 'spawn', {}, 20000);
}

// A page load that finds the accepted terms in the save: the start screen asks nothing.
async function assertTermsKept(page, errors) {
  await waitForEvent(page, 'scene', { name: 'GameScene' });
  await page.waitForTimeout(1500);
  assert.deepEqual(await events(page, 'popup'), [], 'the accepted terms were asked again');
  assert.deepEqual(errors, []);
}

async function acceptTermsAndKeep(page) {
  await page.goto(address());
  await startScreen(page);
  await acceptTerms(page);
  await waitFor(page, () => Module.quillmoor.syncs > 0);
}

describe('the browser build', { skip }, () => {
  for (const phone of phones) {
    test(`${phone.name}: a clean load, the start screen, a run started and walkers struck by touch`, async () => {
      const { context, page, errors } = await openPhone(browser, phone);
      try {
        await page.goto(address());
        assert.equal(await page.locator('#splash h1').textContent(), 'QUILLMOOR');
        await startScreen(page);
        assert.ok((await events(page, 'scene')).some((e) => e.name === 'FirstScene'));
        // The canvas's context holds only what a 2D game draws with: every extra buffer is one
        // more page-sized area the browser clears each frame.
        const drawing = await page.evaluate(() => Module.ctx.getContextAttributes());
        assert.deepEqual(
          { depth: drawing.depth, stencil: drawing.stencil, alpha: drawing.alpha, antialias: drawing.antialias,
            preserveDrawingBuffer: drawing.preserveDrawingBuffer },
          { depth: false, stencil: false, alpha: false, antialias: false, preserveDrawingBuffer: false });
        await acceptTerms(page);
        const box = await gameBox(page, size);
        await startRun(page, box);
        // Swing at the walkers as they come in, until one is struck.
        for (let i = 0; i < 120 && (await events(page, 'strike')).length === 0; i++) {
          await tapAt(page, box, 0.5, 0.5);
          await page.waitForTimeout(150);
        }
        assert.ok((await events(page, 'strike')).length > 0, 'no walker was struck');
        // A struck innocent flashes the screen white for a moment: a busy frame shows soon after.
        let colours = 0;
        for (let i = 0; i < 8 && colours <= 150; i++) {
          if (i > 0) await page.waitForTimeout(400);
          colours = await screenshotColours(page, path.join(shots, `match-${phone.name}.png`));
        }
        assert.ok(colours > 150, `the match screenshot holds only ${colours} colours`);
        // Where the screen is not the canvas's size it is drawn into a picture each frame: the
        // browser is asked whether that framebuffer is complete once, not every frame.
        const checks = await page.evaluate(() => Module.quillmoor.framebufferChecks);
        assert.ok(checks.answered <= Math.max(10, checks.asked / 10), `framebuffer checks ${JSON.stringify(checks)}`);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }

  // The page keeps the browser's answer for a complete framebuffer until what is attached to it
  // changes: each step gives the browser's own answer, asked again only where it may differ.
  test('framebuffer checks: a complete one kept, asked again once its picture changes', async () => {
    const { context, page, errors } = await openPhone(browser, phones[0]);
    try {
      await page.goto(address());
      await waitFor(page, () => window.Module && Module.quillmoor && Module.quillmoor.framebufferChecks);
      const steps = await page.evaluate(() => {
        const gl = document.createElement('canvas').getContext('webgl');
        const checks = Module.quillmoor.framebufferChecks;
        const from = checks.answered;
        const texture = gl.createTexture();
        const store = (w) => {
          gl.bindTexture(gl.TEXTURE_2D, texture);
          gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, w, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
        };
        const attach = () => gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
        const check = (step) => [step, gl.checkFramebufferStatus(gl.FRAMEBUFFER), checks.answered - from];
        store(4);
        gl.bindFramebuffer(gl.FRAMEBUFFER, gl.createFramebuffer());
        attach();
        const steps = [check('attached')];
        attach();  // as SDL does each time it draws into the picture
        steps.push(check('attached again'));
        gl.bindFramebuffer(gl.FRAMEBUFFER, gl.createFramebuffer());
        attach();
        steps.push(check('another framebuffer'));
        store(0);
        steps.push(check('emptied'));
        store(8);
        steps.push(check('stored again'), check('asked again'));
        gl.deleteTexture(texture);
        steps.push(check('deleted'));
        return steps;
      });
      const COMPLETE = 0x8cd5, INCOMPLETE_ATTACHMENT = 0x8cd6, MISSING_ATTACHMENT = 0x8cd7;
      assert.deepEqual(steps, [
        ['attached', COMPLETE, 1],
        ['attached again', COMPLETE, 1],
        ['another framebuffer', COMPLETE, 2],
        ['emptied', INCOMPLETE_ATTACHMENT, 3],
        ['stored again', COMPLETE, 4],
        ['asked again', COMPLETE, 4],
        ['deleted', MISSING_ATTACHMENT, 5],
      ]);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('a save made in one page load is there after a reload', async () => {
    const { context, page, errors } = await openPhone(browser, phones[0]);
    try {
      await acceptTermsAndKeep(page);
      await page.reload();
      await assertTermsKept(page, errors);
      assert.equal(await page.evaluate(() => Module.quillmoor.storage), 'kept');
    } finally {
      await context.close();
    }
  });

  // The stages past the first come in their own packages once the game runs. With the first
  // thresholds lowered in the save, an autoplayed run changes stage early: while the next stage's
  // package fails and is then held back the closed clouds wait, and once it is in the stage shows
  // whole.
  test('a stage fetched while playing: the change waits for it, then shows it', { timeout: 900000 }, async () => {
    const { context, page, errors } = await openPhone(browser, phones[0]);
    try {
      await acceptTermsAndKeep(page);
      await page.evaluate(() => {
        const file = '/home/web_user/.local/share/quillmoor/data/Quillmoorsave.txt';
        const save = JSON.parse(FS.readFile(file, { encoding: 'utf8' }));
        save.palierStage = save.palierStage.map(() => 1);
        FS.writeFile(file, JSON.stringify(save));
        Module.quillmoor.persist();
      });
      await waitFor(page, () => Module.quillmoor.syncs > 1);
      // Its first download fails (asked for again a little later); the next is held back.
      let held = null;
      let attempts = 0;
      await page.route('**/quillmoor-stage2.data', (route) => {
        attempts++;
        if (attempts === 1) route.abort();
        else held = route;
      });
      // Autoplayed in frames of 1/60 s, so it plays as well however slowly the page draws, on a
      // screen of a quarter of the pixels (software drawing takes half the time).
      await page.goto(`${url}?seed=1&trace&size=540x960&autoplay&fixed`);
      await waitForEvent(page, 'spawn', {}, 60000);
      // The run reaches its first threshold; the change waits with the clouds closed.
      await waitFor(page, () => Module.quillmoor.trace.some((e) => e.e === 'sound' && e.key === 'plane'), null, 480000);
      const planeFrame = await page.evaluate(() => Module.quillmoor.frames.count);
      // The plane leaves the screen 63 frames later; then the change would be carried out.
      await waitFor(page, (f) => Module.quillmoor.frames.count > f + 100, planeFrame, 120000);
      assert.deepEqual(await events(page, 'stage'), [], 'the stage changed before its pictures arrived');
      assert.ok(held, 'the failed stage package was not asked for again');
      assert.ok((await page.evaluate(() => Module.quillmoor.messages)).some((m) => /slow to come/.test(m)));
      assert.equal(await page.evaluate(() => Module.quillmoor.later.find((p) => /stage2/.test(p.script)).state), 'loading');
      await held.continue();
      await waitForEvent(page, 'stage', { deco: 2 }, 30000);
      await page.waitForTimeout(1500);
      const colours = await screenshotColours(page, path.join(shots, 'stage-asia.png'));
      assert.ok(colours > 150, `the new stage's screenshot holds only ${colours} colours`);
      assert.equal(await magentaShare(page), 0, 'placeholders on the new stage');
      await waitFor(page, () => Module.quillmoor.moreContent === 'ready', null, 120000);
      assert.deepEqual(await page.evaluate(() => Module.quillmoor.later.map((p) => p.state).filter((s) => s !== 'ready')), [],
        'every later package in once the page says so');
      const sizes = await page.evaluate(() => Module.quillmoor.later.map((p) => ({ script: p.script, state: p.state,
        ms: Math.round(p.readyMs - p.startMs) })));
      console.log('later packages:', JSON.stringify(sizes));
      // The packager's loader throws on a failed download; nothing else may go wrong.
      assert.deepEqual(errors.filter((e) => !/NetworkError for: quillmoor-stage2\.data/.test(e)), []);
    } finally {
      await context.close();
    }
  });

  // Each refusal: how the page is made to refuse, what the player is told, and the state after.
  const refusals = [
    {
      name: 'no IndexedDB (private mode)',
      init: () => { Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true }); },
      act: async (page) => { await acceptTerms(page); },
      message: /Progress will not be kept/,
      check: async (page) => assert.equal(await page.evaluate(() => Module.quillmoor.storage), 'lost'),
    },
    {
      name: 'a quota error on save',
      init: () => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
          if (window.quillmoorQuotaFull) throw new DOMException('full', 'QuotaExceededError');
          return put.apply(this, args);
        };
        window.quillmoorQuotaFull = true;
      },
      act: async (page) => { await acceptTerms(page); await waitFor(page, () => Module.quillmoor.syncErrors > 0); },
      message: /storage for this page is full/,
      check: async () => {},
    },
    {
      name: 'audio refused by the browser',
      init: () => {
        // A context that stays suspended whatever is asked of it, as a browser refusing sound keeps it.
        const Real = window.AudioContext;
        Object.defineProperty(Real.prototype, 'state', { get: () => 'suspended', configurable: true });
        Real.prototype.resume = function () { return Promise.reject(new DOMException('refused', 'NotAllowedError')); };
      },
      act: async (page) => { await acceptTerms(page); },
      message: /Sound is off/,
      check: async (page) => assert.equal(await page.evaluate(() => Module.quillmoor.audio), 'refused'),
    },
    {
      name: 'a page hidden and shown again',
      init: () => {},
      act: async (page) => {
        await acceptTerms(page);
        await startRun(page, await gameBox(page, size));
        await page.evaluate(() => {
          const set = (hidden) => {
            Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
            Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
            document.dispatchEvent(new Event('visibilitychange'));
          };
          set(true);
          window.quillmoorShow = () => set(false);
        });
        await page.waitForTimeout(800);
        await page.evaluate(() => window.quillmoorShow());
        await page.waitForTimeout(800);
      },
      message: null,
      check: async (page) => {
        const frames = await page.evaluate(() => Module.quillmoor.frames.count);
        await page.waitForTimeout(500);
        assert.ok((await page.evaluate(() => Module.quillmoor.frames.count)) > frames, 'the game stopped');
      },
    },
  ];
  for (const refusal of refusals) {
    test(`${refusal.name}: the game goes on`, async () => {
      const { context, page, errors } = await openPhone(browser, phones[0], {
        beforeLoad: (p) => p.addInitScript(refusal.init),
      });
      try {
        await page.goto(address());
        await startScreen(page);
        await refusal.act(page);
        if (refusal.message) {
          await waitFor(page, (text) => Module.quillmoor.messages.some((m) => new RegExp(text).test(m)), refusal.message.source);
          assert.ok(await page.locator('#message').isVisible());
        }
        await refusal.check(page);
        const frames = await page.evaluate(() => Module.quillmoor.frames.count);
        await page.waitForTimeout(300);
        assert.ok((await page.evaluate(() => Module.quillmoor.frames.count)) > frames, 'the game stopped');
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }

  test('a save kept before a quota error is still there after it', async () => {
    const context = await browser.newContext({ viewport: { width: 1080, height: 1920 }, hasTouch: true, isMobile: true });
    try {
      const first = (await openPhone(browser, phones[0], { context })).page;
      await acceptTermsAndKeep(first);
      await first.close();
      // The same origin, now full: what the next visit writes is refused...
      const full = await openPhone(browser, phones[0], { context, beforeLoad: (p) => p.addInitScript(refusals[1].init) });
      await full.page.goto(address('&development'));
      await waitForEvent(full.page, 'scene', { name: 'GameScene' });
      await full.page.evaluate(() => Module.quillmoor.persist());
      await waitFor(full.page, () => Module.quillmoor.syncErrors > 0);
      await full.page.close();
      // ...and the visit after it still finds the accepted terms.
      const again = await openPhone(browser, phones[0], { context });
      await again.page.goto(address());
      await assertTermsKept(again.page, again.errors);
    } finally {
      await context.close();
    }
  });

  test('a lost WebGL context: a word to the player, then the game again from the save', async () => {
    const { context, page, errors } = await openPhone(browser, phones[0]);
    try {
      await acceptTermsAndKeep(page);
      await page.evaluate(() => { const canvas = document.getElementById('canvas'); const gl = canvas.getContext('webgl2') || canvas.getContext('webgl'); window.quillmoorLose = gl.getExtension('WEBGL_lose_context'); window.quillmoorLose.loseContext(); });
      await waitFor(page, () => Module.quillmoor.contextLost === true);
      assert.ok(await page.locator('#message').isVisible());
      const reloaded = page.waitForNavigation();
      await page.evaluate(() => window.quillmoorLose.restoreContext());
      await reloaded;
      await assertTermsKept(page, errors);
    } finally {
      await context.close();
    }
  });
});
