// What a page asks of WebGL, counted in the page: draw calls, switches of the drawing target,
// picture uploads (and their megapixels) and read-backs, the bytes of vertex data sent, the
// pixels the triangles cover (in screens: 1 is one canvas-sized area; into the canvas and into
// off-screen targets apart) and the pictures covering half the canvas or more (the frame's
// layers). A test-side instrument for the measures (measure.mjs, measure-bare.mjs with
// GL_CALLS=1), so the game's frame and the bare program's can be compared call for call; the
// game's own page knows nothing of it.
const counted = ['drawArrays', 'drawElements', 'clear', 'bindFramebuffer', 'bindTexture', 'texImage2D', 'texSubImage2D',
  'readPixels', 'bufferData', 'bufferSubData', 'useProgram', 'viewport', 'scissor', 'finish', 'flush'];

export async function countGlCalls(page) {
  await page.addInitScript((names) => {
    const calls = {};
    let vertexBytes = 0;
    const covered = { canvas: 0, offscreen: 0, canvasLayers: 0, offscreenLayers: 0 };
    let uploadedPixels = 0;
    // Shadows of the vertex buffers, to read the positions each draw uses (x, y floats in the
    // target's pixels, as SDL's 2D renderer sends them).
    const shadows = new Map();
    let arrayBuffer = null;
    let framebuffer = null;
    let position = null;
    const bytesOf = (data) => new Uint8Array(data.buffer, data.byteOffset, data.byteLength);
    const track = {
      bindBuffer(target, buffer) { if (target === 0x8892) arrayBuffer = buffer; },
      bufferData(target, data) {
        if (target !== 0x8892 || !arrayBuffer) return;
        shadows.set(arrayBuffer, typeof data === 'number' ? new Uint8Array(data) : new Uint8Array(bytesOf(data)));
      },
      bufferSubData(target, offset, data) {
        const shadow = target === 0x8892 && arrayBuffer && shadows.get(arrayBuffer);
        if (shadow && data && offset + data.byteLength <= shadow.length) shadow.set(bytesOf(data), offset);
      },
      bindFramebuffer(target, fb) { framebuffer = fb; },
      texImage2D(...a) { if (a.length === 9) uploadedPixels += a[3] * a[4]; },
      texSubImage2D(...a) { if (a.length === 9) uploadedPixels += a[4] * a[5]; },
      vertexAttribPointer(index, size, type, normalized, stride, offset) {
        if (index === 0 && type === 0x1406) position = { buffer: arrayBuffer, stride: stride || size * 4, offset };
      },
      drawArrays(mode, first, count) {
        const shadow = position && shadows.get(position.buffer);
        if (!shadow || mode !== 4) return;  // triangles, as the 2D renderer draws pictures
        const view = new DataView(shadow.buffer);
        const at = (i) => {
          const o = position.offset + (first + i) * position.stride;
          return o + 8 <= shadow.length ? [view.getFloat32(o, true), view.getFloat32(o + 4, true)] : [0, 0];
        };
        const screen = Math.max(1, this.canvas.width * this.canvas.height);
        let area = 0;
        let pair = 0;
        for (let i = 0; i + 2 < count; i += 3) {
          const [a, b, c] = [at(i), at(i + 1), at(i + 2)];
          const triangle = Math.abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
          area += triangle;
          // A picture is two triangles: one covering half the canvas or more counts as a layer.
          pair += triangle;
          if ((i / 3) % 2 === 1) {
            if (pair >= screen / 2) covered[framebuffer ? 'offscreenLayers' : 'canvasLayers']++;
            pair = 0;
          }
        }
        const screens = area / screen;
        if (framebuffer) covered.offscreen += screens;
        else covered.canvas += screens;
      },
    };
    window.quillmoorGlCalls = () => ({ ...calls, vertexBytes, screensToCanvas: covered.canvas, screensOffscreen: covered.offscreen,
      halfScreenPicturesToCanvas: covered.canvasLayers, halfScreenPicturesOffscreen: covered.offscreenLayers,
      megapixelsUploaded: uploadedPixels / 1e6 });
    for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
      if (!type) continue;
      for (const name of new Set([...names, ...Object.keys(track)])) {
        const original = type.prototype[name];
        if (!original || original.quillmoorCounted) continue;
        const wrapped = function (...args) {
          if (names.includes(name)) calls[name] = (calls[name] || 0) + 1;
          // bufferData(target, data, usage), bufferSubData(target, offset, data)
          const data = name === 'bufferData' ? args[1] : name === 'bufferSubData' ? args[2] : null;
          if (data && data.byteLength) vertexBytes += data.byteLength;
          if (track[name]) track[name].apply(this, args);
          return original.apply(this, args);
        };
        wrapped.quillmoorCounted = true;
        type.prototype[name] = wrapped;
      }
    }
  }, counted);
}

export const glCalls = (page) => page.evaluate(() => (window.quillmoorGlCalls ? window.quillmoorGlCalls() : {}));

// The calls made between two counts, per frame drawn in between.
export function callsPerFrame(before, after, frames) {
  const out = {};
  for (const [name, n] of Object.entries(after)) {
    const d = n - (before[name] || 0);
    if (d > 0) out[name] = Math.round((d / Math.max(1, frames)) * 100) / 100;
  }
  return out;
}
