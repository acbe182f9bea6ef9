// The browser's floor, printed as JSON lines: the frame intervals (from requestAnimationFrame
// timestamps, as measure.mjs takes the game's) of the bare program's page (build/web-bare/, made
// by scripts/web) on both phone pages, for its three frames: the canvas cleared, one full-screen
// picture, and the match's busiest frame. Run by `scripts/web-test --measure-bare`; extra
// Chromium flags may be given in QUILLMOOR_CHROMIUM_FLAGS, as for measure.mjs. A screenshot of
// each lands in build/web-test-shots/bare-PHONE-MODE.png.
//   node measure-bare.mjs [seconds a frame, default 10] [modes, default clear,quad,busy] [query]
//                         [page sizes, default the two phones', e.g. 540x960,1080x1920]
// GL_CALLS=1 counts the page's WebGL calls a frame (gl-calls.mjs) beside the figures.
import path from 'node:path';
import { existsSync, mkdirSync } from 'node:fs';
import { fps, frameIntervals, framesShown, launch, openPhone, phones, spread, startServer, waitFor, watchFrames, webDir }
  from './page.mjs';
import { callsPerFrame, countGlCalls, glCalls } from './gl-calls.mjs';

const seconds = Number(process.argv[2] || 10);
const modes = (process.argv[3] || 'clear,quad,busy').split(',');
const extra = process.argv[4] || '';
const pages = process.argv[5]
  ? process.argv[5].split(',').map((name) => { const [width, height] = name.split('x').map(Number); return { name, width, height }; })
  : phones;
const counting = process.env.GL_CALLS === '1';
const bareDir = path.resolve(webDir, '../web-bare');
if (!existsSync(path.join(bareDir, 'web_bare.html'))) {
  console.error(`measure-bare: ${bareDir}/web_bare.html is missing: run scripts/web first`);
  process.exit(1);
}

const shots = path.resolve(webDir, '../web-test-shots');
mkdirSync(shots, { recursive: true });
const { server, url } = await startServer(bareDir, 'web_bare.html');
const browser = await launch();
try {
  for (const phone of pages) {
    for (const mode of modes) {
      const { context, page, errors } = await openPhone(browser, phone);
      await watchFrames(page);
      if (counting) await countGlCalls(page);
      await page.goto(`${url}?mode=${mode}${extra}`);
      await waitFor(page, () => window.Module && Module.bare && Module.bare.frames > 0);
      await page.waitForTimeout(2000);
      const from = await framesShown(page);
      const drawnFrom = await page.evaluate(() => Module.bare.frames);
      const callsFrom = await glCalls(page);
      await page.waitForTimeout(seconds * 1000);
      const intervals = await frameIntervals(page, from);
      const callsTo = await glCalls(page);
      const drawn = await page.evaluate(() => ({ frames: Module.bare.frames, workMs: Module.bare.workMs.slice(-600),
        canvas: [Module.canvas.width, Module.canvas.height] }));
      console.log(JSON.stringify({
        phone: phone.name, mode, query: extra,
        frames: intervals.length,
        drawnFrames: drawn.frames - drawnFrom,
        rafIntervalMs: spread(intervals),
        fps: fps(intervals),
        frameWorkMs: spread(drawn.workMs),
        canvas: drawn.canvas,
        ...(counting ? { glCallsPerFrame: callsPerFrame(callsFrom, callsTo, drawn.frames - drawnFrom) } : {}),
        errors,
        flags: process.env.QUILLMOOR_CHROMIUM_FLAGS || '',
      }));
      // What was drawn, to be looked at beside the figures.
      await page.screenshot({ path: path.join(shots, `bare-${phone.name}-${mode}.png`) });
      await context.close();
    }
  }
} finally {
  await browser.close();
  server.close();
}
