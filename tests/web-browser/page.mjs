// What the browser tests share: a small static server for build/web/, Debian's Chromium started
// headless through playwright-core, phone pages with touch, and readers of what the game's page
// hands out (Module.quillmoor: trace events, frame timings, storage state, messages).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const webDir = path.resolve(process.env.QUILLMOOR_WEB_DIR || path.join(here, '../../build/web'));

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// Serves the built page (or another folder's, e.g. build/web-bare/); nothing outside it is reachable.
export async function startServer(dir = webDir, home = 'quillmoor.html') {
  const server = createServer(async (request, reply) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.resolve(dir, name || home);
    if (!file.startsWith(dir + path.sep)) { reply.writeHead(403).end(); return; }
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      reply.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      reply.end(await readFile(file));
    } catch {
      reply.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/${home}` };
}

export function chromiumPath() {
  for (const candidate of [process.env.QUILLMOOR_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (candidate && existsSync(candidate)) return candidate;
  }
  return null;
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // WebGL through the software rasteriser: no GPU on the test machines.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required',
           ...(process.env.QUILLMOOR_CHROMIUM_FLAGS || '').split(' ').filter(Boolean)],
  });
}

export const phones = [
  { name: '1080x1920', width: 1080, height: 1920 },
  { name: '1170x2532', width: 1170, height: 2532 },
];

// A phone-shaped page with touch; `errors` collects console errors and uncaught exceptions.
export async function openPhone(browser, phone, options = {}) {
  const context = options.context || await browser.newContext({
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  const errors = [];
  // The browser itself reports each request that found no server (the time endpoint is not run
  // for these tests): those are the game's expected "no time" case, not errors of the page.
  page.on('console', (message) => {
    if (message.type() === 'error' && !/^Failed to load resource/.test(message.text())) errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  if (options.beforeLoad) await options.beforeLoad(page);
  return { context, page, errors };
}

export async function waitFor(page, predicate, arg, timeout = 60000) {
  await page.waitForFunction(predicate, arg, { timeout, polling: 100 });
}

export const events = (page, name) =>
  page.evaluate((n) => (window.Module && Module.quillmoor ? Module.quillmoor.trace.filter((e) => e.e === n) : []), name);

export async function waitForEvent(page, name, test = {}, timeout = 60000) {
  await waitFor(page, ([n, t]) => window.Module && Module.quillmoor &&
    Module.quillmoor.trace.some((e) => e.e === n && Object.entries(t).every(([k, v]) => e[k] === v)), [name, test], timeout);
}

// The game's screen inside the canvas: the letterboxed box of `size` (the game's pixels).
export async function gameBox(page, size) {
  const [w, h] = size.split('x').map(Number);
  const rect = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const scale = Math.min(rect.width / w, rect.height / h);
  return { x: rect.x + (rect.width - w * scale) / 2, y: rect.y + (rect.height - h * scale) / 2, width: w * scale, height: h * scale };
}

// A finger at a point given as fractions of the game's screen.
export async function tapAt(page, box, fx, fy) {
  await page.touchscreen.tap(box.x + fx * box.width, box.y + fy * box.height);
}

// Samples the page's current picture (a screenshot) with a reader run in the page.
async function sampled(page, png, reader) {
  return page.evaluate(async ([b64, source]) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + b64;
    await image.decode();
    const copy = document.createElement('canvas');
    copy.width = 270; copy.height = Math.round(270 * image.height / image.width);
    const g = copy.getContext('2d');
    g.drawImage(image, 0, 0, copy.width, copy.height);
    return (0, eval)(source)(g.getImageData(0, 0, copy.width, copy.height).data);
  }, [png.toString('base64'), reader.toString()]);
}

// The share of the screen in the missing picture's magenta: 0 when every picture is there.
export async function magentaShare(page) {
  return sampled(page, await page.screenshot(), (pixels) => {
    let magenta = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      if (pixels[i] > 240 && pixels[i + 1] < 16 && pixels[i + 2] > 240) magenta++;
    }
    return magenta / (pixels.length / 4);
  });
}

// A screenshot of the page (what the compositor shows, WebGL included) and how many distinct
// colours its sampled pixels hold: a busy match shows many, a blank or frozen canvas few.
export async function screenshotColours(page, file) {
  return sampled(page, await page.screenshot({ path: file }), (pixels) => {
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4) seen.add((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3));
    return seen.size;
  });
}

// The page's frames as the browser shows them: every requestAnimationFrame timestamp from the
// page's start, kept in the page (set up before it loads).
export async function watchFrames(page) {
  await page.addInitScript(() => {
    window.quillmoorStamps = [];
    const tick = (t) => { window.quillmoorStamps.push(t); requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
}

export const framesShown = (page) => page.evaluate(() => window.quillmoorStamps.length);

// The intervals between the frames shown since `from` (a framesShown count), in milliseconds.
export const frameIntervals = (page, from) => page.evaluate((f) => {
  const s = window.quillmoorStamps.slice(f);
  return s.slice(1).map((t, i) => t - s[i]);
}, from);

const sorted = (xs) => [...xs].sort((a, b) => a - b);
const round = (x) => Math.round(x * 100) / 100;
// The median, 90th percentile and mean of a list of times, rounded to 0.01 ms (frame intervals come
// in whole display refreshes: the mean tells apart set-ups whose medians fall on the same one).
export function spread(xs) {
  const s = sorted(xs);
  if (!s.length) return { median: NaN, p90: NaN, mean: NaN };
  return { median: round(s[Math.floor(s.length / 2)]), p90: round(s[Math.min(s.length - 1, Math.floor(s.length * 0.9))]),
           mean: round(s.reduce((a, b) => a + b, 0) / s.length) };
}
export const fps = (intervals) => round(1000 / spread(intervals).median);
