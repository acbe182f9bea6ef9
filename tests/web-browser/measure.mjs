// The browser build's figures, printed as JSON: time from navigation to the game's first frame,
// and a busy autoplayed match's frame times from requestAnimationFrame timestamps (with the game's
// own logic-and-physics time per frame). Run by `scripts/web-test --measure`; extra Chromium
// flags may be given in QUILLMOOR_CHROMIUM_FLAGS (space separated) to compare drawing set-ups;
// GL_CALLS=1 counts the page's WebGL calls a frame (gl-calls.mjs).
//   node measure.mjs [seconds of match, default 20] [query added to the address] [phone page]
// The match plays on a 1080x1920 screen on the 1080x1920 page; with a phone page named (one of
// page.mjs's phones) and no size in the query, on that page at the size the page picks itself,
// as a player's would.
import { fps, frameIntervals, framesShown, launch, openPhone, phones, spread, startServer, waitFor, waitForEvent, watchFrames }
  from './page.mjs';
import { callsPerFrame, countGlCalls, glCalls } from './gl-calls.mjs';

const seconds = Number(process.argv[2] || 20);
const extra = process.argv[3] || '';

const { server, url } = await startServer();
const browser = await launch();
try {
  const named = phones.find((p) => p.name === process.argv[4]);
  if (process.argv[4] && !named) throw new Error(`no phone page ${process.argv[4]}: ${phones.map((p) => p.name).join(', ')}`);
  // The named page, or the one whose size the address asks for (the smaller one otherwise).
  const phone = named || phones.find((p) => extra.includes(`size=${p.name}`)) || phones[0];
  const { context, page } = await openPhone(browser, phone);
  await watchFrames(page);
  const counting = process.env.GL_CALLS === '1';
  if (counting) await countGlCalls(page);
  const size = /(^|&)size=/.test(extra) || named ? '' : '&size=1080x1920';
  await page.goto(`${url}?seed=1&trace&autoplay${size}${extra}`);
  await waitFor(page, () => window.Module && Module.quillmoor && Module.quillmoor.firstFrameMs > 0);
  const firstFrameMs = await page.evaluate(() => Module.quillmoor.firstFrameMs);
  // A busy match: autoplay has started the run and walkers keep coming.
  await waitForEvent(page, 'salvo', {}, 120000);
  await page.waitForTimeout(3000);
  const from = await framesShown(page);
  const logicFrom = await page.evaluate(() => Module.quillmoor.frames.count);
  const callsFrom = await glCalls(page);
  await page.waitForTimeout(seconds * 1000);
  const intervals = await frameIntervals(page, from);
  const callsTo = await glCalls(page);
  const result = await page.evaluate(() => {
    const f = Module.quillmoor.frames;
    return { logicMs: f.logicMs.slice(-600), frameMs: f.frameMs.slice(-600), count: f.count,
             screen: Module.arguments[Module.arguments.indexOf('--size') + 1],
             canvas: [Module.canvas.width, Module.canvas.height, Module.canvas.clientWidth, Module.canvas.clientHeight] };
  });
  const spawns = await page.evaluate(() => Module.quillmoor.trace.filter((e) => e.e === 'spawn').length);
  console.log(JSON.stringify({
    firstFrameMs: Math.round(firstFrameMs),
    frames: intervals.length,
    gameFrames: result.count - logicFrom,
    rafIntervalMs: spread(intervals),
    fps: fps(intervals),
    logicMs: spread(result.logicMs),
    frameWorkMs: spread(result.frameMs),
    phone: phone.name,
    screen: result.screen,
    canvas: result.canvas,
    ...(counting ? { glCallsPerFrame: callsPerFrame(callsFrom, callsTo, result.count - logicFrom) } : {}),
    spawns,
    flags: process.env.QUILLMOOR_CHROMIUM_FLAGS || '',
  }));
  await context.close();
} finally {
  await browser.close();
  server.close();
}
