// The browser build's figures, printed as JSON: time from navigation to the game's first frame,
// and a busy autoplayed match's frame times from requestAnimationFrame timestamps (with the game's
// own logic-and-physics time per frame). Run by `scripts/web-test --measure`; extra Chromium
// flags may be given in QUILLMOOR_CHROMIUM_FLAGS (space separated) to compare drawing set-ups.
//   node measure.mjs [seconds of match, default 20] [query added to the address]
import { launch, openPhone, phones, startServer, waitFor, waitForEvent } from './page.mjs';

const seconds = Number(process.argv[2] || 20);
const extra = process.argv[3] || '';
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
const pct = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * p))] : NaN; };
const round = (x) => Math.round(x * 100) / 100;

const { server, url } = await startServer();
const browser = await launch();
try {
  const { context, page } = await openPhone(browser, phones[0]);
  await page.addInitScript(() => {
    window.quillmoorStamps = [];
    const tick = (t) => { window.quillmoorStamps.push(t); requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  const size = /(^|&)size=/.test(extra) ? '' : '&size=1080x1920';
  await page.goto(`${url}?seed=1&trace&autoplay${size}${extra}`);
  await waitFor(page, () => window.Module && Module.quillmoor && Module.quillmoor.firstFrameMs > 0);
  const firstFrameMs = await page.evaluate(() => Module.quillmoor.firstFrameMs);
  // A busy match: autoplay has started the run and walkers keep coming.
  await waitForEvent(page, 'salvo', {}, 120000);
  await page.waitForTimeout(3000);
  const from = await page.evaluate(() => window.quillmoorStamps.length);
  const logicFrom = await page.evaluate(() => Module.quillmoor.frames.count);
  await page.waitForTimeout(seconds * 1000);
  const result = await page.evaluate(([from]) => {
    const s = window.quillmoorStamps.slice(from);
    const intervals = s.slice(1).map((t, i) => t - s[i]);
    const f = Module.quillmoor.frames;
    return { intervals, logicMs: f.logicMs.slice(-600), frameMs: f.frameMs.slice(-600), count: f.count,
             canvas: [Module.canvas.width, Module.canvas.height, Module.canvas.clientWidth, Module.canvas.clientHeight] };
  }, [from]);
  const spawns = await page.evaluate(() => Module.quillmoor.trace.filter((e) => e.e === 'spawn').length);
  console.log(JSON.stringify({
    firstFrameMs: Math.round(firstFrameMs),
    frames: result.intervals.length,
    gameFrames: result.count - logicFrom,
    rafIntervalMs: { median: round(median(result.intervals)), p90: round(pct(result.intervals, 0.9)) },
    fps: round(1000 / median(result.intervals)),
    logicMs: { median: round(median(result.logicMs)), p90: round(pct(result.logicMs, 0.9)) },
    frameWorkMs: { median: round(median(result.frameMs)), p90: round(pct(result.frameMs, 0.9)) },
    canvas: result.canvas,
    spawns,
    flags: process.env.QUILLMOOR_CHROMIUM_FLAGS || '',
  }));
  await context.close();
} finally {
  await browser.close();
  server.close();
}
