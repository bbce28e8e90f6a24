// The canvas side of the browser host's renderer (web_renderer.cpp): a 2D context on the page's
// <canvas id="game">, pictures kept as canvases keyed by sprite id, text by the browser's fonts.
var PBCanvasLib = {
  $PBC: {},

  $pbCss: function (r, g, b, a) {
    return 'rgba(' + r + ',' + g + ',' + b + ',' + (Math.round(a * 1000) / 1000) + ')';
  },

  $pbFill__deps: ['$PBC'],
  $pbFill: function (css) {
    if (PBC.fill !== css) {
      PBC.ctx.fillStyle = css;
      PBC.fill = css;
    }
  },

  $pbAlpha__deps: ['$PBC'],
  $pbAlpha: function (a) {
    if (PBC.alpha !== a) {
      PBC.ctx.globalAlpha = a;
      PBC.alpha = a;
    }
  },

  $pbRoundRectPath: function (ctx, x, y, w, h, r) {
    ctx.beginPath();
    ctx.moveTo(x + r, y);
    ctx.arcTo(x + w, y, x + w, y + h, r);
    ctx.arcTo(x + w, y + h, x, y + h, r);
    ctx.arcTo(x, y + h, x, y, r);
    ctx.arcTo(x, y, x + w, y, r);
    ctx.closePath();
  },

  pb_canvas_setup__deps: ['$PBC', '$pbContextOf'],
  pb_canvas_setup: function (w, h) {
    var c = document.getElementById('game');
    if (!c) {
      c = document.createElement('canvas');
      c.id = 'game';
      document.body.appendChild(c);
    }
    c.width = w;
    c.height = h;
    PBC.canvas = c;
    PBC.ctx = PBC.main = pbContextOf(c);
    PBC.sprites = new Map();
    PBC.tinted = new Map();
    PBC.fill = '';
    PBC.font = '';
    PBC.alpha = 1;
    PBC.fonts = '"Hiragino Sans","Hiragino Kaku Gothic ProN","Noto Sans JP","Noto Sans CJK JP","Yu Gothic",' +
      '"Meiryo","VL PGothic","VL Gothic",sans-serif';
    PBC.scratch = null;
  },

  // Opaque: the letterbox around the page's canvas is the page's own black.
  $pbContextOf__deps: ['$PBC'],
  // A context given back after the browser let it go has its settings reset with its pixels.
  $pbContextOf: function (c) {
    var ctx = c.getContext('2d', { alpha: false });
    var settle = function () {
      ctx.textBaseline = 'middle';
      ctx.lineJoin = 'round';
      ctx.imageSmoothingEnabled = true;
    };
    settle();
    c.addEventListener('contextrestored', function () {
      settle();
      PBC.restored = true;
    });
    return ctx;
  },

  $pbUseContext__deps: ['$PBC'],
  $pbUseContext: function (ctx) {
    PBC.ctx = ctx;
    PBC.fill = '';
    PBC.font = '';
    PBC.alpha = -1;
  },

  // A canvas of the page's own, of the page's canvas's size.
  $pbOwnContext__deps: ['$PBC', '$pbContextOf'],
  $pbOwnContext: function (ctx) {
    var w = PBC.canvas.width, h = PBC.canvas.height;
    if (ctx && ctx.canvas.width === w && ctx.canvas.height === h) return ctx;
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    return pbContextOf(c);
  },

  // The frame's stable start is drawn on a canvas of its own (the layer) and copied onto the page's
  // canvas in one pass, the background beneath it on another (see web_renderer.cpp). For a page test, a frame is drawn again one draw
  // after another on a second canvas and compared: window.__pbLayerCheck counts the frames.
  pb_canvas_layer__deps: ['$PBC', '$pbUseContext', '$pbOwnContext', '$pbAlpha'],
  pb_canvas_layer: function (what) {
    if (what === 1) {
      PBC.layer = pbOwnContext(PBC.layer);
      pbUseContext(PBC.layer);
    } else if (what === 0) {
      pbUseContext(PBC.main);
    } else if (what === 2 || what === 6) {
      var ctx = what === 2 ? PBC.main : PBC.ctx;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalCompositeOperation = 'source-over';
      pbAlpha(1);
      ctx.drawImage((what === 2 ? PBC.layer : PBC.base).canvas, 0, 0);
      if (what === 2) PBC.layerCopies = (PBC.layerCopies || 0) + 1;
      else if (ctx === PBC.main) PBC.baseCopies = (PBC.baseCopies || 0) + 1;
    } else if (what === 5) {
      PBC.base = pbOwnContext(PBC.base);
      pbUseContext(PBC.base);
    } else if (what === 7) {
      PBC.keptFrames = (PBC.keptFrames || 0) + 1;
    } else if (what === 3) {
      PBC.check = pbOwnContext(PBC.check);
      pbUseContext(PBC.check);
      // The second drawing's texts start from a scratch canvas full of another colour, so that a
      // text copied with pixels from beside its own (left by the texts before) differs.
      if (PBC.scratch) {
        var junk = PBC.scratch.getContext('2d');
        junk.setTransform(1, 0, 0, 1, 0, 0);
        junk.globalAlpha = 1;
        junk.fillStyle = '#0f0';
        junk.fillRect(0, 0, PBC.scratch.width, PBC.scratch.height);
      }
    } else if (what === 4) {
      pbUseContext(PBC.main);
      var w = PBC.canvas.width, h = PBC.canvas.height;
      var a = PBC.main.getImageData(0, 0, w, h).data, b = PBC.check.getImageData(0, 0, w, h).data;
      var same = a.length === b.length, i = 0;
      for (; same && i < a.length; i++) same = a[i] === b[i];
      var k = window.__pbLayerCheck || (window.__pbLayerCheck =
        { frames: 0, layered: 0, based: 0, kept: 0, differing: 0, layeredDiffering: 0, first: null });
      // What the frame began with on the page's canvas: the layer, the background's canvas, or the
      // last frame left as it was.
      var layered = PBC.layerCopies !== PBC.checkedCopies;
      var based = PBC.baseCopies !== PBC.checkedBase;
      var kept = PBC.keptFrames !== PBC.checkedKept;
      PBC.checkedCopies = PBC.layerCopies;
      PBC.checkedBase = PBC.baseCopies;
      PBC.checkedKept = PBC.keptFrames;
      k.frames++;
      if (layered) k.layered++;
      if (based) k.based++;
      if (kept) k.kept++;
      if (PBC.freshText) k.freshText = (k.freshText || 0) + 1;
      if (!same && PBC.freshText) k.freshTextDiffering = (k.freshTextDiffering || 0) + 1;
      if (!same && !PBC.freshText) {
        k.differing++;
        if (layered) k.layeredDiffering++;
        if (!k.first) k.first = { frame: k.frames, pixel: (i - 1) >> 2, layered: layered, based: based, kept: kept };
      }
      PBC.freshText = false;
    }
  },

  // The state cached beside a context (its fill, font and opacity) went with the pixels.
  pb_canvas_restored__deps: ['$PBC', '$pbUseContext'],
  pb_canvas_restored: function () {
    if (!PBC.restored) return 0;
    PBC.restored = false;
    pbUseContext(PBC.main);
    return 1;
  },

  pb_canvas_checking: function () {
    return window.__pb && window.__pb.checkLayers ? 1 : 0;
  },

  pb_canvas_begin__deps: ['$PBC', '$pbCss', '$pbFill', '$pbAlpha'],
  // covered: an opaque picture over the whole canvas comes next, which leaves nothing of the clear
  // to see. An opaque clear needs no black beneath it.
  pb_canvas_begin: function (r, g, b, a, covered) {
    var ctx = PBC.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalCompositeOperation = 'source-over';
    pbAlpha(1);
    if (covered) return;
    if (a < 1) {
      pbFill('#000');
      ctx.fillRect(0, 0, PBC.canvas.width, PBC.canvas.height);
    }
    pbFill(pbCss(r, g, b, a));
    ctx.fillRect(0, 0, PBC.canvas.width, PBC.canvas.height);
  },

  // Clips nest as the context's saved states; the cached fill, font and opacity go with them.
  pb_canvas_push_clip__deps: ['$PBC'],
  pb_canvas_push_clip: function (x, y, w, h) {
    var ctx = PBC.ctx;
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  },

  pb_canvas_pop_clip__deps: ['$PBC'],
  pb_canvas_pop_clip: function () {
    var ctx = PBC.ctx;
    ctx.restore();
    PBC.fill = '';
    PBC.alpha = -1;
    PBC.font = '';
  },

  pb_canvas_fill_rect__deps: ['$PBC', '$pbCss', '$pbFill', '$pbAlpha'],
  pb_canvas_fill_rect: function (x, y, w, h, r, g, b, a) {
    pbAlpha(1);
    pbFill(pbCss(r, g, b, a));
    PBC.ctx.fillRect(x, y, w, h);
  },

  pb_canvas_fill_round_rect__deps: ['$PBC', '$pbCss', '$pbFill', '$pbAlpha', '$pbRoundRectPath'],
  pb_canvas_fill_round_rect: function (x, y, w, h, rad, r, g, b, a) {
    pbAlpha(1);
    pbFill(pbCss(r, g, b, a));
    if (rad < 0.5) {
      PBC.ctx.fillRect(x, y, w, h);
      return;
    }
    pbRoundRectPath(PBC.ctx, x, y, w, h, rad);
    PBC.ctx.fill();
  },

  pb_canvas_upload_sprite__deps: ['$PBC', '$pbForgetTints'],
  pb_canvas_upload_sprite: function (id, ptr, w, h) {
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    // Straight alpha, as the sprite keeps it; the copy leaves the wasm memory free to grow.
    var px = new Uint8ClampedArray(HEAPU8.subarray(ptr, ptr + w * h * 4));
    c.getContext('2d').putImageData(new ImageData(px, w, h), 0, 0);
    pbForgetTints(id);
    PBC.sprites.set(id, c);
  },

  $pbForgetTints__deps: ['$PBC'],
  $pbForgetTints: function (id) {
    var prefix = id + ':';
    PBC.tinted.forEach(function (v, k) {
      if (k.lastIndexOf(prefix, 0) === 0) PBC.tinted.delete(k);
    });
  },

  pb_canvas_free_sprite__deps: ['$PBC', '$pbForgetTints'],
  pb_canvas_free_sprite: function (id) {
    PBC.sprites.delete(id);
    pbForgetTints(id);
  },

  // A copy of the picture multiplied by a colour (the canvas has no tint of its own); kept for
  // reuse, the least recently made let go first.
  $pbTinted__deps: ['$PBC'],
  $pbTinted: function (id, src, r, g, b) {
    var key = id + ':' + r + ',' + g + ',' + b;
    var t = PBC.tinted.get(key);
    if (t) return t;
    // When the cache is full, the canvas let go is drawn again (a tint that changes every frame, a
    // fading particle's, would otherwise make a canvas and its context each frame).
    var g2;
    if (PBC.tinted.size >= 256) {
      var oldest = PBC.tinted.keys().next().value;
      t = PBC.tinted.get(oldest);
      PBC.tinted.delete(oldest);
      g2 = t.getContext('2d');
      if (t.width !== src.width || t.height !== src.height) {
        t.width = src.width;
        t.height = src.height;
      } else {
        g2.setTransform(1, 0, 0, 1, 0, 0);
        g2.globalAlpha = 1;
        g2.globalCompositeOperation = 'source-over';
        g2.clearRect(0, 0, t.width, t.height);
      }
    } else {
      t = document.createElement('canvas');
      t.width = src.width;
      t.height = src.height;
      g2 = t.getContext('2d');
    }
    g2.drawImage(src, 0, 0);
    g2.globalCompositeOperation = 'multiply';
    g2.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
    g2.fillRect(0, 0, t.width, t.height);
    g2.globalCompositeOperation = 'destination-in';
    g2.drawImage(src, 0, 0);
    PBC.tinted.set(key, t);
    return t;
  },

  pb_canvas_draw_sprite__deps: ['$PBC', '$pbAlpha', '$pbTinted'],
  pb_canvas_draw_sprite: function (id, x, y, w, h, r, g, b, a) {
    var src = PBC.sprites.get(id);
    if (!src) return;
    if (r !== 255 || g !== 255 || b !== 255) src = pbTinted(id, src, r, g, b);
    pbAlpha(a);
    PBC.ctx.drawImage(src, x, y, w, h);
  },

  // Lines split at '\n', each centred on its line box; the outline is a stroke under the fill.
  // Translucent outlined text is drawn whole on a scratch canvas first, so that the outline does
  // not show through the letters while it fades.
  pb_canvas_text__deps: ['$PBC', '$pbCss', '$pbFill', '$pbAlpha'],
  pb_canvas_text: function (ptr, len, x, y, w, h, size, bold, ha, va, adv, r, g, b, a, outline, or, og, ob, oa) {
    var text = UTF8ToString(ptr, len);
    if (PBC.check) {
      // For the check: a text the page draws for the first time may come out otherwise the second.
      var seen = PBC.seenTexts || (PBC.seenTexts = new Set());
      var key = size + '|' + bold + '|' + text;
      if (!seen.has(key)) {
        seen.add(key);
        PBC.freshText = true;
      }
    }
    var lines = text.split('\n');
    for (var i = 0; i < lines.length; i++) {
      var ln = lines[i];
      if (ln.length && ln.charCodeAt(ln.length - 1) === 13) lines[i] = ln.slice(0, -1);
    }
    var stroke = outline > 0 && oa > 0;
    var blockH = (lines.length - 1) * adv + size;
    var top = va === 0 ? y : va === 2 ? y + h - blockH : y + (h - blockH) / 2;
    var align = ha === 0 ? 'left' : ha === 2 ? 'right' : 'center';
    var ax = ha === 0 ? x : ha === 2 ? x + w : x + w / 2;
    var font = (bold ? 'bold ' : '') + size + 'px ' + PBC.fonts;
    var ctx = PBC.ctx;
    var opacity = 1;
    var ox = 0, oy = 0;
    if (stroke && (a < 1 || oa < 1)) {
      opacity = Math.max(a, oa);
      if (!PBC.scratch) PBC.scratch = document.createElement('canvas');
      var sc = PBC.scratch;
      var sctx = sc.getContext('2d');
      sctx.font = font;
      var maxW = 0;
      for (var j = 0; j < lines.length; j++) maxW = Math.max(maxW, sctx.measureText(lines[j]).width);
      var pad = outline + Math.ceil(size * 0.3) + 2;
      var sw = Math.ceil(maxW + 2 * pad), sh = Math.ceil(blockH + 2 * pad);
      if (sc.width < sw || sc.height < sh) {
        sc.width = Math.max(sc.width, sw);
        sc.height = Math.max(sc.height, sh);
      }
      sctx.setTransform(1, 0, 0, 1, 0, 0);
      sctx.globalAlpha = 1;
      // All of it: drawn scaled or at a fraction of a pixel, the copy below reads the pixels just
      // past its own, which an earlier, larger text left there.
      sctx.clearRect(0, 0, sc.width, sc.height);
      sctx.font = font;
      sctx.textBaseline = 'middle';
      sctx.lineJoin = 'round';
      // Block's left edge at pad: the anchor moves with the alignment.
      var left = ha === 0 ? ax : ha === 2 ? ax - maxW : ax - maxW / 2;
      ox = left - pad;
      oy = top - pad;
      ctx = sctx;
      ctx.textAlign = align;
      ctx.lineWidth = outline * 2;
      ctx.strokeStyle = pbCss(or, og, ob, oa / opacity);
      ctx.fillStyle = pbCss(r, g, b, a / opacity);
      for (var k = 0; k < lines.length; k++) {
        if (!lines[k]) continue;
        var cy = top + k * adv + size / 2 - oy;
        ctx.strokeText(lines[k], ax - ox, cy);
        ctx.fillText(lines[k], ax - ox, cy);
      }
      pbAlpha(opacity);
      PBC.ctx.drawImage(sc, 0, 0, sw, sh, ox, oy, sw, sh);
      return;
    }
    if (PBC.font !== font) {
      ctx.font = font;
      PBC.font = font;
    }
    ctx.textAlign = align;
    pbAlpha(1);
    if (stroke) {
      ctx.lineWidth = outline * 2;
      ctx.strokeStyle = pbCss(or, og, ob, oa);
    }
    pbFill(pbCss(r, g, b, a));
    for (var m = 0; m < lines.length; m++) {
      if (!lines[m]) continue;
      var ly = top + m * adv + size / 2;
      if (stroke) ctx.strokeText(lines[m], ax, ly);
      if (a > 0) ctx.fillText(lines[m], ax, ly);
    }
  },

  pb_canvas_measure__deps: ['$PBC'],
  pb_canvas_measure: function (ptr, len, size, bold) {
    if (!PBC.measure) PBC.measure = document.createElement('canvas').getContext('2d');
    var font = (bold ? 'bold ' : '') + size + 'px ' + PBC.fonts;
    if (PBC.measureFont !== font) {
      PBC.measure.font = font;
      PBC.measureFont = font;
    }
    return PBC.measure.measureText(UTF8ToString(ptr, len)).width;
  },

  // For measurements only: makes the browser draw the frame now, so that its cost is counted.
  pb_canvas_end__deps: ['$PBC'],
  pb_canvas_end: function () {
    if (window.__pb && window.__pb.syncDraw) PBC.ctx.getImageData(0, 0, 1, 1);
  },
};

mergeInto(LibraryManager.library, PBCanvasLib);
