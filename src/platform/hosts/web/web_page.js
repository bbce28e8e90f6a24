// The page side of the browser host: pointer and key events, the browser's back as the back key,
// the loading text and errors, the saved data in local storage, the made pictures and sounds in
// IndexedDB, links, sharing and screenshots, and window.__pb for the page's tests.
var PBPageLib = {
  $PBP: {},

  $pbString__deps: ['malloc'],
  $pbString: function (s) {
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  },

  $pbPageState__deps: ['$PBP'],
  $pbPageState: function () {
    if (PBP.ready) return PBP;
    PBP.ready = true;
    PBP.shots = new Map();
    var pb = window.__pb || (window.__pb = {});
    pb.frames = 0;
    pb.sceneFirstFrame = {};
    pb.errors = pb.errors || [];  // the page may have noted one already
    pb.shares = [];
    pb.links = [];
    pb.screenshots = [];
    pb.notices = [];  // 'copied', 'saved': what the page reported to the game
    return PBP;
  },

  // Logical screen pixels (origin bottom-left) of a pointer event on the canvas.
  $pbLogical__deps: ['$PBC'],
  $pbLogical: function (e) {
    var c = PBC.canvas;
    var r = c.getBoundingClientRect();
    var x = r.width > 0 ? (e.clientX - r.left) / r.width * c.width : 0;
    var y = r.height > 0 ? c.height - (e.clientY - r.top) / r.height * c.height : 0;
    return [x, y];
  },

  // The game's screen scaled to fit the page, centred. It was made in the page's shape (see
  // pb_page_screen), so on a phone it fills the page edge to edge; a page turned or resized later
  // shows it with bars.
  $pbFit__deps: ['$PBC'],
  $pbFit: function () {
    var c = PBC.canvas;
    var vv = window.visualViewport;
    var W = vv ? vv.width : window.innerWidth, H = vv ? vv.height : window.innerHeight;
    var s = Math.min(W / c.width, H / c.height);
    // Rounded, not cut: a screen of the page's own shape leaves no sliver of bar.
    c.style.width = Math.min(W, Math.round(c.width * s)) + 'px';
    c.style.height = Math.min(H, Math.round(c.height * s)) + 'px';
  },

  // The page's size and its safe-area insets (the notch, the home bar), in CSS pixels, as four
  // doubles at out: width, height, top, bottom. The insets come from env(safe-area-inset-*) through
  // a probe styled by the page's #safe-area rule, there only while it is read (viewport-fit=cover
  // lets the page reach under them).
  pb_page_screen: function (out) {
    var vv = window.visualViewport;
    var W = vv ? vv.width : window.innerWidth, H = vv ? vv.height : window.innerHeight;
    var probe = document.createElement('div');
    probe.id = 'safe-area';
    document.body.appendChild(probe);
    var cs = window.getComputedStyle(probe);
    var top = parseFloat(cs.paddingTop) || 0, bottom = parseFloat(cs.paddingBottom) || 0;
    probe.remove();
    HEAPF64[out >> 3] = W;
    HEAPF64[(out >> 3) + 1] = H;
    HEAPF64[(out >> 3) + 2] = top;
    HEAPF64[(out >> 3) + 3] = bottom;
    var pb = window.__pb || (window.__pb = {});
    pb.pageScreen = { width: W, height: H, top: top, bottom: bottom };
  },

  pb_page_listen__deps: ['$PBC', '$PBP', '$PBCache', '$pbPageState', '$pbLogical', '$pbFit'],
  pb_page_listen: function (host) {
    pbPageState();
    var c = PBC.canvas;
    var active = null;  // the pointer that is the game's pointer while pressed
    var send = function (kind, e) {
      var p = pbLogical(e);
      Module['_pb_web_pointer'](host, kind, p[0], p[1]);
    };
    c.addEventListener('pointerdown', function (e) {
      if (active !== null || !e.isPrimary || (e.pointerType === 'mouse' && e.button !== 0)) return;
      active = e.pointerId;
      try {
        c.setPointerCapture(e.pointerId);
      } catch (err) {}
      send(0, e);
      e.preventDefault();
    });
    c.addEventListener('pointermove', function (e) {
      if (active !== null ? e.pointerId !== active : !e.isPrimary) return;
      send(1, e);
    });
    c.addEventListener('pointerup', function (e) {
      if (e.pointerId !== active) return;
      active = null;
      send(2, e);
      e.preventDefault();
    });
    var cancel = function (e) {
      if (e && e.pointerId !== undefined && e.pointerId !== active) return;
      if (active === null) return;
      active = null;
      Module['_pb_web_cancel'](host);
    };
    c.addEventListener('pointercancel', cancel);
    c.addEventListener('lostpointercapture', cancel);
    // Another window in front: the drag ends where it was, and a battle pauses (eng::Key::Pause).
    window.addEventListener('blur', function () {
      cancel(null);
      Module['_pb_web_key'](host, 8);
    });
    // No scrolling, zooming, text selection or menus while playing.
    var stop = function (e) { if (e.cancelable) e.preventDefault(); };
    ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'contextmenu', 'dblclick'].forEach(function (t) {
      c.addEventListener(t, stop, { passive: false });
    });
    document.addEventListener('touchmove', stop, { passive: false });

    // Key numbers in the order of eng::Key (Tab with Shift is 10, Shift+Tab).
    var keys = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, Escape: 4, Enter: 5, ' ': 6,
                 GoBack: 7, BrowserBack: 7, Tab: 9, w: 11, a: 12, s: 13, d: 14 };
    window.addEventListener('keydown', function (e) {
      var k = e.key.length === 1 ? e.key.toLowerCase() : e.key;
      if (e.repeat || e.ctrlKey || e.altKey || e.metaKey || !(k in keys)) return;
      Module['_pb_web_key'](host, k === 'Tab' && e.shiftKey ? 10 : keys[k]);
      e.preventDefault();  // Tab stays in the game instead of leaving the canvas
    });

    // The browser's back (a phone's back gesture) is the game's back key: one entry of our own on
    // top of the page's keeps a back navigation on the page, as a popstate. The entry comes back
    // once the game has had the key (pb_page_frame_drawn), unless the key left the page.
    var ours = function (state) { return !!(state && state.pbBack); };
    var pushOurs = function () { history.pushState({ pbBack: true }, ''); };
    if (!ours(history.state)) pushOurs();
    window.addEventListener('popstate', function (e) {
      if (PBP.leaving || ours(e.state)) return;  // leaving, or forward onto our entry
      PBP.backPending = true;
      Module['_pb_web_key'](host, 7);  // eng::Key::Back
    });
    window.addEventListener('pageshow', function (e) {
      // Back on the page from the browser's cache after leaving it: the back key works again.
      if (!e.persisted || !PBP.leaving) return;
      PBP.leaving = false;
      if (!ours(history.state)) pushOurs();
    });
    PBP.repushBack = pushOurs;

    // A hidden page may be ended by the browser without another event (a phone does so to free
    // memory), and a reload or a closed tab ends it: the game saves what it wrote at each.
    var suspend = function () { Module['_pb_web_suspend'](host); };
    window.addEventListener('pagehide', suspend);
    // While hidden the game's clock stands still (and its sound); shown again, it goes on.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') suspend();
      else Module['_pb_web_resume'](host);
    });
    window.addEventListener('pageshow', function () {
      if (document.visibilityState !== 'hidden') Module['_pb_web_resume'](host);
    });

    // A phone held sideways (a touch screen wider than tall, and under 600 CSS pixels tall): the
    // portrait game would be a thin strip, so the page asks to turn it upright instead (#rotate),
    // and the game takes no input meanwhile and pauses a battle. A tablet's or a desktop's landscape
    // window keeps the centred game, wide enough there to play.
    var coarse = window.matchMedia ? window.matchMedia('(pointer: coarse)') : null;
    var sideways = false;
    var checkSideways = function () {
      var vv = window.visualViewport;
      var W = vv ? vv.width : window.innerWidth, H = vv ? vv.height : window.innerHeight;
      var now = !!(coarse && coarse.matches) && W > H && H < 600;
      if (now === sideways) return;
      sideways = now;
      Module['_pb_web_sideways'](host, now ? 1 : 0);
      document.body.classList.toggle('pb-sideways', now);
    };
    var fit = function () {
      pbFit();
      checkSideways();
    };
    fit();
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);

    var pb = window.__pb;
    pb.sideways = function () { return sideways; };
    pb.frame = function () { return Module['_pb_web_frame_count'](host); };
    pb.scene = function () { return UTF8ToString(Module['_pb_web_scene_name']()); };
    pb.snapshot = function () { return JSON.parse(UTF8ToString(Module['_pb_web_snapshot']())); };
    pb.stats = function () {
      var p = Module['_pb_web_stats'](host) >> 3;
      var v = HEAPF64.subarray(p, p + 7);
      return { frames: v[0], workMean: v[1], workP50: v[2], workP95: v[3], workMax: v[4],
               intervalMean: v[5], intervalP95: v[6] };
    };
    pb.resetStats = function () { Module['_pb_web_reset_stats'](host); };
    // The pictures and sounds: how many were read from the page's storage and made this visit, how
    // many are left to make ahead, and whether writes are waiting (idle: none of either).
    pb.assetCache = function () {
      var p = Module['_pb_web_asset_counts']() >> 2;
      var writing = PBCache.pending.size + (PBCache.busy ? 1 : 0);
      return { kept: !!PBCache.db, read: HEAP32[p], made: HEAP32[p + 1], ahead: HEAP32[p + 2], writing: writing,
               refused: PBCache.refused, idle: HEAP32[p + 2] === 0 && writing === 0 && !PBCache.loading };
    };
    // Where a logical screen point is on the page, in CSS pixels (for tests that touch the game).
    pb.toClient = function (x, y) {
      var r = c.getBoundingClientRect();
      return { x: r.left + x / c.width * r.width, y: r.top + (c.height - y) / c.height * r.height };
    };
  },

  // The game pads' buttons that went down since the last call, as bits by eng::Key (PadA is 15):
  // polled once a frame through the Gamepad API. A pad's standard buttons: 0 A, 1 B, 9 start,
  // 12-15 the d-pad; the left stick counts as the d-pad, with some play before it presses again.
  pb_page_pad_presses__deps: ['$PBP'],
  pb_page_pad_presses: function () {
    if (!navigator.getGamepads) return 0;
    var pads = navigator.getGamepads() || [];
    var was = PBP.padsWere || (PBP.padsWere = {});
    var bits = 0;
    var map = [[0, 15], [1, 16], [12, 17], [13, 18], [14, 19], [15, 20], [9, 21]];
    for (var i = 0; i < pads.length; ++i) {
      var p = pads[i];
      if (!p || !p.connected) continue;
      var id = p.index + ':' + p.id;
      var before = was[id] || {};
      var now = {};
      map.forEach(function (m) {
        var b = p.buttons[m[0]];
        now[m[1]] = !!(b && (b.pressed || b.value > 0.5));
      });
      var stick = function (v, lean, minus, plus) {
        if (!lean && Math.abs(v) > 0.6) return v > 0 ? plus : minus;
        return lean && Math.abs(v) > 0.35 ? lean : 0;
      };
      now.x = stick(p.axes[0] || 0, before.x || 0, 19, 20);
      now.y = stick(p.axes[1] || 0, before.y || 0, 17, 18);
      for (var k = 15; k <= 21; ++k) if (now[k] && !before[k]) bits |= 1 << k;
      if (now.x && now.x !== before.x) bits |= 1 << now.x;
      if (now.y && now.y !== before.y) bits |= 1 << now.y;
      was[id] = now;
    }
    return bits;
  },

  pb_page_frame_drawn__deps: ['$PBP', '$PBCache', '$pbPageState'],
  pb_page_frame_drawn: function (ptr, len) {
    pbPageState();
    var pb = window.__pb;
    pb.frames++;
    if (PBP.backPending) {  // the game has had the back key and stays on the page
      PBP.backPending = false;
      if (!PBP.leaving) PBP.repushBack();
    }
    if (len >= 0) {
      var name = UTF8ToString(ptr, len);
      if (!(name in pb.sceneFirstFrame)) pb.sceneFirstFrame[name] = performance.now();
    }
    PBCache.drawn(pb.frames === 1, len >= 0);
    if (pb.frames === 1) {
      pb.firstFrameAt = performance.now();
      var l = document.getElementById('loading');
      if (l) l.remove();
      pb.ready = true;
    }
  },

  // Vibration where the device has it: the vibration API on a touch screen (a phone).
  pb_page_can_vibrate: function () {
    var touch = (navigator.maxTouchPoints || 0) > 0 || 'ontouchstart' in window;
    return typeof navigator.vibrate === 'function' && touch ? 1 : 0;
  },

  pb_page_vibrate: function (ms) {
    try {
      navigator.vibrate(ms);
    } catch (e) {}
  },

  // The game quits: the page is left as a back navigation would have left it without the game's
  // entry (from a popstate the page is on its own entry already; from a key, two steps back).
  pb_page_leave__deps: ['$PBP', '$pbPageState'],
  pb_page_leave: function () {
    pbPageState();
    if (PBP.leaving) return;
    PBP.leaving = true;
    var fromPop = PBP.backPending;
    PBP.backPending = false;
    if (fromPop) history.back(); else history.go(-2);
  },

  pb_page_error__deps: ['$pbPageState'],
  pb_page_error: function (ptr, len) {
    pbPageState();
    var text = UTF8ToString(ptr, len);
    window.__pb.errors.push(text);
    console.error(text);
    if (typeof Module['pbShowError'] === 'function') Module['pbShowError'](text);
  },

  pb_page_log: function (error, ptr, len) {
    var text = UTF8ToString(ptr, len);
    if (error) console.error(text); else console.log(text);
  },

  pb_page_query__deps: ['$pbString'],
  pb_page_query: function () {
    return pbString(window.location.search.replace(/^\?/, ''));
  },

  // --- saved data: one local-storage entry per file; bytes are kept one per character ----------
  $pbStorage: function () {
    try {
      return window.localStorage;  // throws where storage is turned off
    } catch (e) {
      return null;
    }
  },

  pb_store_read__deps: ['$pbStorage', 'malloc'],
  pb_store_read: function (kp, kl, out) {
    var s = pbStorage();
    var v = null;
    try {
      if (s) v = s.getItem(UTF8ToString(kp, kl));
    } catch (e) {
      v = null;
    }
    if (v === null) return -1;
    var bytes;
    if (/^[\u0000-\u00ff]*$/.test(v)) {
      bytes = new Uint8Array(v.length);
      for (var i = 0; i < v.length; i++) bytes[i] = v.charCodeAt(i);
    } else {
      bytes = new TextEncoder().encode(v);  // not ours: read as it is, the store finds it damaged
    }
    var p = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, p);
    HEAP32[out >> 2] = p;
    return bytes.length;
  },

  pb_store_write__deps: ['$pbStorage', '$pbString'],
  pb_store_write: function (kp, kl, dp, dl, errOut) {
    var s = pbStorage();
    if (!s) {
      HEAP32[errOut >> 2] = pbString('local storage is not available');
      return 0;
    }
    var text = '';
    for (var i = 0; i < dl; i += 8192) {
      text += String.fromCharCode.apply(null, HEAPU8.subarray(dp + i, dp + Math.min(dl, i + 8192)));
    }
    try {
      s.setItem(UTF8ToString(kp, kl), text);
      return 1;
    } catch (e) {
      HEAP32[errOut >> 2] = pbString((e && e.name ? e.name + ': ' : '') + (e && e.message ? e.message : String(e)));
      return 0;
    }
  },

  pb_store_exists__deps: ['$pbStorage'],
  pb_store_exists: function (kp, kl) {
    var s = pbStorage();
    try {
      return s && s.getItem(UTF8ToString(kp, kl)) !== null ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  pb_store_remove__deps: ['$pbStorage'],
  pb_store_remove: function (kp, kl) {
    var s = pbStorage();
    try {
      if (s) s.removeItem(UTF8ToString(kp, kl));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // --- the pictures and sounds made by code, kept in IndexedDB (web_storage.hpp) --------------
  // One record per file of the cache folder, under its path: { key, data, at }; and, for each way
  // of starting (orderKey), the paths that the game looked up on its first two screens, in that
  // order ({ paths, frame } in 'meta', the first `frame` of them before its first frame). Those of
  // the first frame are read by the page (index.html) while the game's code downloads and compiles,
  // and the game starts once both are done (or without the cache when the store does not answer in
  // time); the rest are read after, in that order, then whatever else is kept, while the first
  // screen shows. A start not seen before reads everything first. Writes go one at a time after the
  // frames, each its own transaction.
  $PBCache__deps: ['$FS'],
  $PBCache__postset: 'PBCache.start();',
  $PBCache: {
    db: null,
    records: null,  // read before the game said where they go: [path, record] pairs
    loading: false,  // the rest is still being read
    ordered: false,  // the first screens' entries of the rest are still being read
    dir: '',
    key: '',
    pending: null,  // a Map: path -> true (to write) or false (to remove), oldest first
    busy: false,
    refused: false,  // the browser refused a write (a full quota): nothing more is written this visit
    order: null,  // the paths looked up on the first screens, in order (then null)
    seen: null,
    frame: -1,  // how many of them came before the first frame
    kept: '',  // the order read at the start
    orderKey: '',  // the way of starting it is kept under (index.html)
    scenes: 0,
    // Takes what the page began to read before the game's script came (window.__pbCacheFirst, a
    // promise of index.html: { db, order, orderKey, records }, or null without a store).
    start: function () {
      PBCache.pending = new Map();
      PBCache.order = [];
      PBCache.seen = new Set();
      PBCache.records = [];
      var first = window.__pbCacheFirst;
      if (!first || typeof first.then !== 'function') return;
      addRunDependency('pb-cache');
      var done = false;
      var finish = function (r) {
        if (done) {
          if (r && r.db) r.db.close();
          return;
        }
        done = true;
        // The game may start within removeRunDependency: the store is set up before it.
        if (!r || !r.db) return removeRunDependency('pb-cache');
        var db = r.db;
        PBCache.db = db;
        PBCache.orderKey = r.orderKey;
        PBCache.kept = r.order ? JSON.stringify(r.order) : '';
        // A newer page wants the store: this one lets go and keeps nothing more.
        db.onversionchange = function () {
          db.close();
          if (PBCache.db === db) PBCache.db = null;
        };
        r.records.forEach(function (rec) { PBCache.take(rec[0], rec[1]); });
        PBCache.readRest(r.order);
        removeRunDependency('pb-cache');
      };
      setTimeout(function () { finish(null); }, 1500);
      first.then(finish, function () { finish(null); });
    },
    get: function (files, path) {
      var r = files.get(path);
      r.onsuccess = function () {
        if (r.result !== undefined) PBCache.take(path, r.result);
      };
    },
    readRest: function (order) {
      if (!order) return;
      PBCache.loading = PBCache.ordered = true;
      var end = function () { PBCache.loading = PBCache.ordered = false; };
      // The game waits after its first frame for the first screens' entries: not for long. And a
      // store that never finishes leaves the making ahead to go on without it.
      setTimeout(function () { PBCache.ordered = false; }, 1000);
      setTimeout(end, 10000);
      try {
        var tx = PBCache.db.transaction('files', 'readonly');
        var files = tx.objectStore('files');
        var asked = new Set(order.paths);
        order.paths.slice(order.frame).forEach(function (path) { PBCache.get(files, path); });
        // Answered after the gets before it: the first screens' entries are all in by then.
        var keys = files.getAllKeys();
        keys.onsuccess = function () {
          PBCache.ordered = false;
          keys.result.forEach(function (path) {
            if (!asked.has(path)) PBCache.get(files, path);
          });
        };
        tx.oncomplete = end;
        tx.onabort = end;
      } catch (e) {
        end();
      }
    },
    // A record read: into the folder once the game has said where (pb_cache_open), else kept till then.
    take: function (path, v) {
      if (!PBCache.key) return PBCache.records.push([path, v]);
      var dir = PBCache.dir;
      var name = typeof path === 'string' && path.indexOf(dir + '/') === 0 ? path.slice(dir.length + 1) : '';
      // Only files of the folder itself, of this key, and not over a file the game has written
      // meanwhile; every other record is removed from the store.
      var ours = /^[0-9a-z.]+$/.test(name) && name !== '.' && name !== '..' && v && v.key === PBCache.key &&
                 v.data instanceof Uint8Array;
      if (!ours) {
        if (!PBCache.pending.has(path)) PBCache.pending.set(path, false);
        return PBCache.pump();
      }
      try {
        if (FS.analyzePath(path).exists) return;
        FS.writeFile(path, v.data);
        var at = typeof v.at === 'number' ? v.at : Date.now();
        FS.utime(path, at, at);
      } catch (e) {}
    },
    // A frame drawn (with the scene's name when it changed): what the first frame looked up, and
    // then the first two screens, is read first next time.
    drawn: function (first, changed) {
      if (!PBCache.order || !changed) return;
      if (first) PBCache.frame = PBCache.order.length;
      var order = { paths: PBCache.order.slice(), frame: PBCache.frame };
      // Kept with the second screen's first frame (and, for a start not seen before, at the first).
      if (++PBCache.scenes >= 2) PBCache.order = PBCache.seen = null;
      else if (PBCache.kept) return;
      if (!PBCache.db || JSON.stringify(order) === PBCache.kept) return;
      try {
        PBCache.db.transaction('meta', 'readwrite').objectStore('meta').put(order, PBCache.orderKey);
      } catch (e) {}
    },
    // Writes or removes the oldest change, then the next, each after the frame that made it.
    pump: function () {
      if (PBCache.busy || !PBCache.db || PBCache.pending.size === 0) return;
      PBCache.busy = true;
      setTimeout(function () {
        var next = function () {
          PBCache.busy = false;
          PBCache.pump();
        };
        if (!PBCache.db) return next();
        var first = PBCache.pending.entries().next().value;
        PBCache.pending.delete(first[0]);
        var path = first[0], data = null;
        if (first[1]) {
          try {
            data = FS.readFile(path);
          } catch (e) {}  // gone again since: removed
        }
        // A write the browser refuses (a full quota) ends the writing for this visit.
        var refuse = function (e) {
          if (data) {
            PBCache.refused = true;
            PBCache.pending.clear();
            console.log('web: the pictures and sounds are not kept (' + (e ? e.name + ': ' + e.message : 'refused') + ')');
          }
          next();
        };
        try {
          var tx = PBCache.db.transaction('files', 'readwrite');
          var st = tx.objectStore('files');
          tx.oncomplete = next;
          tx.onabort = function () { refuse(tx.error); };
          if (data) st.put({ key: PBCache.key, data: data, at: Date.now() }, path); else st.delete(path);
        } catch (e) {
          refuse(e);
        }
      }, 0);
    },
    change: function (p, l, put) {
      if (!PBCache.db || (put && PBCache.refused)) return;
      var path = UTF8ToString(p, l);
      PBCache.pending.delete(path);
      PBCache.pending.set(path, put);
      PBCache.pump();
    },
  },

  pb_cache_open__deps: ['$PBCache'],
  pb_cache_open: function (dp, dl, kp, kl) {
    if (!PBCache.db) return 0;
    PBCache.dir = UTF8ToString(dp, dl);
    PBCache.key = UTF8ToString(kp, kl);
    try {
      FS.mkdirTree(PBCache.dir);
    } catch (e) {}
    var records = PBCache.records;
    PBCache.records = [];
    records.forEach(function (r) { PBCache.take(r[0], r[1]); });
    return 1;
  },

  pb_cache_used__deps: ['$PBCache'],
  pb_cache_used: function (p, l) {
    if (!PBCache.order) return;
    var path = UTF8ToString(p, l);
    if (PBCache.seen.has(path)) return;
    PBCache.seen.add(path);
    PBCache.order.push(path);
  },

  pb_cache_loading__deps: ['$PBCache'],
  pb_cache_loading: function () { return !PBCache.db || !PBCache.loading ? 0 : PBCache.ordered ? 2 : 1; },

  pb_cache_put__deps: ['$PBCache'],
  pb_cache_put: function (p, l) { PBCache.change(p, l, true); },

  pb_cache_remove__deps: ['$PBCache'],
  pb_cache_remove: function (p, l) { PBCache.change(p, l, false); },

  // --- links, sharing, screenshots -------------------------------------------------------------
  pb_page_open_link__deps: ['$pbPageState'],
  pb_page_open_link: function (p, l) {
    pbPageState();
    var url = UTF8ToString(p, l);
    if (!/^https?:\/\//i.test(url)) return 0;
    window.__pb.links.push(url);
    try {
      window.open(url, '_blank', 'noopener');
    } catch (e) {
      return 0;
    }
    return 1;
  },

  // Tells the game that a text was copied (1) or a screenshot's download started (0): the game
  // shows its notice in its own picture, clear of the banner.
  $pbShareDone__deps: ['$pbPageState'],
  $pbShareDone: function (what) {
    pbPageState();
    window.__pb.notices.push(what === 1 ? 'copied' : 'saved');
    Module['_pb_web_share_done'](what);
  },

  $pbCopy__deps: ['$pbShareDone'],
  $pbCopy: function (text) {
    var fallback = function () {
      var t = document.createElement('textarea');
      t.value = text;
      t.setAttribute('readonly', '');
      t.style.position = 'fixed';
      t.style.opacity = '0';
      document.body.appendChild(t);
      t.select();
      var ok = false;
      try {
        ok = document.execCommand('copy');
      } catch (e) {}
      t.remove();
      if (ok) pbShareDone(1);
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(function () { pbShareDone(1); }, fallback);
    } else {
      fallback();
    }
  },

  pb_page_share_text__deps: ['$pbPageState', '$pbCopy'],
  // A link goes as the sheet's own url; a copy puts it on a line after the text.
  $pbWithUrl: function (text, url) {
    if (!url) return text;
    return text + (text === '' || text.charAt(text.length - 1) === '\n' ? '' : '\n') + url;
  },

  pb_page_share_text__deps: ['$pbPageState', '$pbCopy', '$pbWithUrl'],
  pb_page_share_text: function (tp, tl, sp, sl, up, ul) {
    pbPageState();
    var text = UTF8ToString(tp, tl), subject = UTF8ToString(sp, sl), url = UTF8ToString(up, ul);
    window.__pb.shares.push({ kind: 'text', text: text, subject: subject, url: url });
    if (!navigator.share) return pbCopy(pbWithUrl(text, url));
    var data = { text: text };
    if (subject) data.title = subject;
    if (url) data.url = url;
    navigator.share(data).catch(function (e) {
      if (!e || e.name !== 'AbortError') pbCopy(pbWithUrl(text, url));  // the player closing the sheet is no failure
    });
  },

  pb_page_share_image__deps: ['$PBP', '$pbPageState', '$pbCopy', '$pbWithUrl'],
  pb_page_share_image: function (np, nl, mp, ml, sp, sl, up, ul) {
    pbPageState();
    var name = UTF8ToString(np, nl), message = UTF8ToString(mp, ml), subject = UTF8ToString(sp, sl);
    var url = UTF8ToString(up, ul);
    window.__pb.shares.push({ kind: 'image', name: name, text: message, subject: subject, url: url });
    var shot = PBP.shots.get(name) || Promise.resolve(null);
    shot.then(function (blob) {
      if (!navigator.share) return pbCopy(pbWithUrl(message, url));
      var data = { text: message };
      if (subject) data.title = subject;
      if (url) data.url = url;
      if (blob && typeof File === 'function') {
        var file = new File([blob], name, { type: 'image/png' });
        if (navigator.canShare && navigator.canShare({ files: [file] })) data.files = [file];
      }
      return navigator.share(data).catch(function (e) {
        if (!e || e.name !== 'AbortError') pbCopy(pbWithUrl(message, url));
      });
    });
  },

  pb_page_save_screenshot__deps: ['$PBC', '$PBP', '$pbPageState', '$pbShareDone'],
  pb_page_save_screenshot: function (np, nl) {
    pbPageState();
    var name = UTF8ToString(np, nl);
    var shot = new Promise(function (resolve) {
      PBC.canvas.toBlob(function (b) { resolve(b); }, 'image/png');
    });
    PBP.shots.delete(name);
    PBP.shots.set(name, shot);
    if (PBP.shots.size > 4) PBP.shots.delete(PBP.shots.keys().next().value);
    shot.then(function (blob) {
      if (!blob) return;
      window.__pb.screenshots.push(name);
      var url = URL.createObjectURL(blob);
      var a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 30000);
      pbShareDone(0);
    });
  },
};

mergeInto(LibraryManager.library, PBPageLib);
