// The page's side of the browser build, run before the game: the data folder kept in IndexedDB,
// the first touch that lets the browser play sound, the pictures loaded after the first screen,
// the messages the player must read, and what the page hands its watchers (trace events, frame
// timings) under Module.quillmoor; and the drawing context's framebuffer checks kept.
var quillmoorPage = (function () {
  var dataFolder = '/home/web_user/.local/share/quillmoor';
  var page = {
    storage: 'starting',     // 'kept' (IndexedDB), 'lost' (this page only), 'starting'
    syncs: 0,                // copies into IndexedDB that succeeded
    syncErrors: 0,
    trace: [],
    frames: { logicMs: [], frameMs: [], count: 0 },
    audio: 'waiting',        // 'waiting' for a touch, 'running', 'refused', 'none'
    moreContent: 'waiting',  // the packages past the first screen: 'waiting', 'loading', 'ready', 'failed'
    messages: [],
    firstFrameMs: 0,
  };
  var syncing = false;
  var syncAgain = false;
  var maxKept = 20000;

  page.showMessage = function (text) {
    page.messages.push(text);
    console.warn('quillmoor: ' + text);
    var box = document.getElementById('message');
    if (!box) return;
    box.textContent = text;
    box.hidden = false;
    clearTimeout(page.messageTimer);
    page.messageTimer = setTimeout(function () { box.hidden = true; }, 8000);
  };

  function storageLost(why) {
    page.storage = 'lost';
    page.showMessage('Progress will not be kept: this browser does not let the game store it (' + why + ').');
  }

  // Mounts the data folder on IndexedDB and reads what an earlier visit kept, before main() runs.
  page.mountDataFolder = function () {
    FS.mkdirTree(dataFolder);
    var idb = null;
    try { idb = window.indexedDB; } catch (e) { idb = null; }
    if (!idb) {
      storageLost('no IndexedDB');
      return;
    }
    try {
      FS.mount(IDBFS, {}, dataFolder);
    } catch (e) {
      storageLost('no IndexedDB');
      return;
    }
    addRunDependency('quillmoor-data-folder');
    FS.syncfs(true, function (error) {
      if (error) storageLost('IndexedDB refused');
      else page.storage = 'kept';
      removeRunDependency('quillmoor-data-folder');
    });
  };

  // After each save: the data folder's changes go into IndexedDB in one transaction, so either
  // the whole new save is kept or the previous one stays.
  page.persist = function () {
    if (page.storage !== 'kept') return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        page.syncErrors++;
        var quota = error && (error.name === 'QuotaExceededError' || /quota/i.test(String(error.message || error)));
        page.showMessage(quota ? 'Progress not saved: the browser\'s storage for this page is full.'
                               : 'Progress not saved: the browser refused to store it.');
      } else {
        page.syncs++;
      }
      if (syncAgain) {
        syncAgain = false;
        page.persist();
      }
    });
  };

  page.traceEvent = function (line) {
    var event;
    try { event = JSON.parse(line); } catch (e) { return; }
    if (page.trace.length >= maxKept) page.trace.splice(0, maxKept / 2);
    page.trace.push(event);
  };

  page.frameTimes = function (logicMs, frameMs) {
    var f = page.frames;
    if (f.count === 0) page.firstFrameMs = performance.now();
    f.count++;
    if (f.logicMs.length >= 600) { f.logicMs.shift(); f.frameMs.shift(); }
    f.logicMs.push(logicMs);
    f.frameMs.push(frameMs);
  };

  // Browsers start sound only after a touch: every audio context the game makes is resumed on
  // the first one. A refusal leaves the game silent, with a word to the player.
  var contexts = [];
  var Original = window.AudioContext || window.webkitAudioContext;
  if (!Original) {
    page.audio = 'none';
  } else {
    var Watched = function (options) {
      var context = new Original(options);
      // The audio library resumes its context on every touch without looking at the answer: a
      // refusal is this page's to report (startAudio), not an error left unhandled.
      var resume = context.resume;
      context.resume = function () {
        var asked = resume.apply(context, arguments);
        if (asked && asked.catch) asked.catch(function () {});
        return asked;
      };
      contexts.push(context);
      return context;
    };
    Watched.prototype = Original.prototype;
    window.AudioContext = Watched;
    if (window.webkitAudioContext) window.webkitAudioContext = Watched;
  }
  function startAudio() {
    if (page.audio !== 'waiting') return;
    if (contexts.length === 0) {
      page.audio = 'none';
      page.showMessage('Sound is off: this browser gave the game no audio.');
      return;
    }
    page.audio = 'starting';
    Promise.all(contexts.map(function (c) { return c.state === 'running' ? null : c.resume(); })).then(function () {
      var running = contexts.every(function (c) { return c.state === 'running'; });
      page.audio = running ? 'running' : 'refused';
      if (!running) page.showMessage('Sound is off: the browser did not let the game play it.');
    }, function () {
      page.audio = 'refused';
      page.showMessage('Sound is off: the browser did not let the game play it.');
    });
  }

  // A phone page: full screen and portrait on the first touch, where the browser allows it.
  function goFullScreen() {
    var root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen || page.noFullScreen) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(function () {});
    }).catch(function () {});
  }
  function firstTouch() {
    startAudio();
    goFullScreen();
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (kind) {
    window.addEventListener(kind, firstTouch, { capture: true, passive: true });
  });

  // The packages past the first screen, fetched one after the other once the game runs: the
  // later stages (in the order a run reaches them) and the other characters and weapons. Each is
  // { script, marker, folders, emptyCache } (written by scripts/web into quillmoor-later.js):
  // a stage's folders tell the game it must wait for them; the characters' package has none, the
  // picture cache is emptied when it lands so what asked too early is read again.
  page.later = [];
  page.setLater = function (packages) {
    page.later = (packages || []).map(function (p) {
      return { script: p.script, marker: p.marker, folders: p.folders || [], emptyCache: !!p.emptyCache,
               state: 'waiting', startMs: 0, readyMs: 0 };
    });
  };
  function arrivedIn(later, path) {
    return later.folders.some(function (f) { return path === f || path.indexOf(f + '/') === 0; });
  }
  // The game asks before it shows a folder: false while its package is on the way, which is then
  // fetched at once, ahead of the line.
  page.arrived = function (path) {
    for (var i = 0; i < page.later.length; i++) {
      var later = page.later[i];
      if (later.state === 'ready' || !arrivedIn(later, path)) continue;
      if (later.state === 'waiting') fetchLater(later);
      return later.state === 'ready';
    }
    return true;
  };
  function fetchNext() {
    if (!page.fetching) return;
    for (var i = 0; i < page.later.length; i++) {
      if (page.later[i].state === 'waiting') { fetchLater(page.later[i]); return; }
    }
    page.moreContent = page.later.some(function (p) { return p.state === 'failed'; }) ? 'failed' : 'ready';
  }
  function fetchLater(later) {
    later.state = 'loading';
    later.startMs = performance.now();
    page.moreContent = 'loading';
    var script = document.createElement('script');
    script.src = later.script;
    script.onload = function () {
      clearInterval(later.wait);
      later.wait = setInterval(function () {
        if (!FS.analyzePath(later.marker).exists) return;
        clearInterval(later.wait);
        if (later.state !== 'loading') return;
        later.state = 'ready';
        later.readyMs = performance.now();
        if (later.emptyCache && Module._quillmoor_resources_changed) Module._quillmoor_resources_changed();
        fetchNext();
      }, 50);
    };
    script.onerror = function () { laterFailed(later); };
    later.element = script;
    document.body.appendChild(script);
  }
  // A package that did not come (its loader, or the loader's own download, failed) is asked for
  // again a little later: a stage waited for must not stay behind closed clouds for good.
  var retryMs = 3000;
  function laterFailed(later) {
    if (later.state !== 'loading') return;
    later.state = 'failed';
    later.failures = (later.failures || 0) + 1;
    // One watcher a package: the failed attempt's stops, the next attempt starts its own.
    clearInterval(later.wait);
    if (later.element) later.element.remove();
    page.showMessage('Some pictures are slow to come: the game asks for them again.');
    setTimeout(function () {
      later.state = 'waiting';
      fetchLater(later);
    }, retryMs * Math.min(later.failures, 10));
  }
  // The packager's loader reports a failed download by throwing from its request's callback.
  page.packageError = function (message) {
    for (var i = 0; i < page.later.length; i++) {
      var later = page.later[i];
      var data = later.script.replace(/\.js$/, '.data');
      if (later.state === 'loading' && String(message).indexOf(data) >= 0) {
        laterFailed(later);
        return true;
      }
    }
    return false;
  };
  page.loadMoreContent = function () {
    if (page.fetching) return;
    page.fetching = true;
    fetchNext();
  };

  // A lost drawing context takes every picture with it: the page starts again from the save.
  page.watchCanvas = function (canvas) {
    canvas.addEventListener('webglcontextlost', function (event) {
      event.preventDefault();
      page.contextLost = true;
      page.showMessage('The browser reset the graphics: the game restarts from your last save.');
    }, false);
    canvas.addEventListener('webglcontextrestored', function () {
      setTimeout(function () { location.reload(); }, 500);
    }, false);
  };

  return page;
})();

// SDL's 2D renderer asks WebGL whether the framebuffer is complete every time it draws into a
// picture (each frame when the game's screen is not the canvas's size). The browser answers that
// question only once the drawing before it is done: the page's thread then waits for the whole
// previous frame to be rasterised (on a software rasteriser, 160-190 ms a frame instead of 2).
// The answer only changes with what is attached to the framebuffer, so a complete one is kept
// until its picture is attached anew at another size or format, or deleted.
var quillmoorFramebufferChecks = (function () {
  var checks = { asked: 0, answered: 0 };  // answered: by the browser itself
  var FRAMEBUFFER = 0x8D40, COLOR_ATTACHMENT0 = 0x8CE0, COMPLETE = 0x8CD5, TEXTURE_2D = 0x0DE1;
  [window.WebGLRenderingContext, window.WebGL2RenderingContext].forEach(function (type) {
    if (!type || !type.prototype.checkFramebufferStatus) return;
    var proto = type.prototype;
    var wrap = function (name, around) {
      var original = proto[name];
      if (!original) return;
      proto[name] = function () { return around.call(this, original, arguments); };
    };
    // What each context has bound and attached, and a generation a picture's storage changes.
    var state = function (gl) {
      if (!gl.quillmoorFramebuffers) {
        gl.quillmoorFramebuffers = { framebuffer: null, unit: 0x84C0 /* TEXTURE0 */, textures: {}, attached: new WeakMap(),
                                     generation: new WeakMap() };
      }
      return gl.quillmoorFramebuffers;
    };
    var renew = function (s, texture) { if (texture) s.generation.set(texture, (s.generation.get(texture) || 0) + 1); };
    wrap('bindFramebuffer', function (original, args) {
      if (args[0] === FRAMEBUFFER) state(this).framebuffer = args[1];
      return original.apply(this, args);
    });
    wrap('activeTexture', function (original, args) {
      state(this).unit = args[0];
      return original.apply(this, args);
    });
    wrap('bindTexture', function (original, args) {
      if (args[0] === TEXTURE_2D) state(this).textures[state(this).unit] = args[1];
      return original.apply(this, args);
    });
    ['texImage2D', 'texStorage2D', 'copyTexImage2D'].forEach(function (name) {
      wrap(name, function (original, args) {
        var s = state(this);
        if (args[0] === TEXTURE_2D) renew(s, s.textures[s.unit]);
        return original.apply(this, args);
      });
    });
    wrap('deleteTexture', function (original, args) {
      renew(state(this), args[0]);
      return original.apply(this, args);
    });
    wrap('framebufferTexture2D', function (original, args) {
      var s = state(this);
      if (s.framebuffer) {
        var only = args[1] === COLOR_ATTACHMENT0 && args[2] === TEXTURE_2D && args[3];
        var before = s.attached.get(s.framebuffer);
        var same = only && before && before.texture === args[3] && before.level === args[4];
        if (!same) s.attached.set(s.framebuffer, only ? { texture: args[3], level: args[4], status: 0, generation: -1 } : null);
      }
      return original.apply(this, args);
    });
    wrap('framebufferRenderbuffer', function (original, args) {
      var s = state(this);
      if (s.framebuffer) s.attached.set(s.framebuffer, null);  // not followed: always asked
      return original.apply(this, args);
    });
    wrap('checkFramebufferStatus', function (original, args) {
      var s = state(this);
      checks.asked++;
      var a = s.framebuffer && args[0] === FRAMEBUFFER ? s.attached.get(s.framebuffer) : null;
      var generation = a ? s.generation.get(a.texture) || 0 : -1;
      if (a && a.status === COMPLETE && a.generation === generation && !this.isContextLost()) return COMPLETE;
      checks.answered++;
      var status = original.apply(this, args);
      if (a) { a.status = status; a.generation = generation; }
      return status;
    });
  });
  return checks;
})();

Module.quillmoor = quillmoorPage;
quillmoorPage.framebufferChecks = quillmoorFramebufferChecks;
quillmoorPage.setLater(Module.quillmoorLater);
if (Module.canvas) quillmoorPage.watchCanvas(Module.canvas);
Module.preRun = Module.preRun || [];
Module.preRun.push(function () { quillmoorPage.mountDataFolder(); });
Module.postRun = Module.postRun || [];
Module.postRun.push(function () { quillmoorPage.loadMoreContent(); });
