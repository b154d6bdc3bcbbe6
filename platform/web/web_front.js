// The page side of the browser front end (platform/web_front.cpp calls Module.dtWeb).
// Draws the engine's draw list with WebGL into the canvas #screen, rasterises pictures
// (SVG text) and captions with the browser, plays clips through Web Audio and hands every
// finger, the back key and typed keys to the program.
Module.dtWeb = (function () {
  'use strict';
  var W = 720, H = 1280;  // the reference screen
  var FONT = '"NanumGothic", "Noto Sans KR", "Noto Sans CJK KR", "Apple SD Gothic Neo", "Malgun Gothic", sans-serif';
  var canvas = document.getElementById('screen');
  var gl = canvas.getContext('webgl', {alpha: false, antialias: true, premultipliedAlpha: true,
                                       preserveDrawingBuffer: true});
  var view = {s: 1, x: 0, y: 0, w: W, h: H};  // letterbox in device pixels, top-left origin
  if (!gl) {
    document.body.style.color = '#fff';
    document.body.textContent = 'Duel Table needs WebGL, which this browser has turned off.';
    throw new Error('no WebGL');
  }

  // ---- WebGL -----------------------------------------------------------------------------
  function shader(type, src) {
    var s = gl.createShader(type);
    gl.shaderSource(s, src);
    gl.compileShader(s);
    if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) console.error(gl.getShaderInfoLog(s));
    return s;
  }
  var prog = gl.createProgram();
  gl.attachShader(prog, shader(gl.VERTEX_SHADER,
    'attribute vec2 a_pos; attribute vec2 a_uv; attribute vec4 a_color;' +
    'uniform vec4 u_view; uniform vec2 u_out; varying vec2 v_uv; varying vec4 v_color;' +
    'void main() {' +
    '  vec2 p = vec2(u_view.y + a_pos.x * u_view.x, u_view.z + (1280.0 - a_pos.y) * u_view.x);' +
    '  gl_Position = vec4(p.x / u_out.x * 2.0 - 1.0, 1.0 - p.y / u_out.y * 2.0, 0.0, 1.0);' +
    '  v_uv = a_uv; vec4 c = clamp(a_color, 0.0, 1.0); v_color = vec4(c.rgb * c.a, c.a);' +
    '}'));
  gl.attachShader(prog, shader(gl.FRAGMENT_SHADER,
    'precision mediump float; uniform sampler2D u_tex; varying vec2 v_uv; varying vec4 v_color;' +
    'void main() { gl_FragColor = texture2D(u_tex, v_uv) * v_color; }'));
  gl.linkProgram(prog);
  gl.useProgram(prog);
  var loc = {pos: gl.getAttribLocation(prog, 'a_pos'), uv: gl.getAttribLocation(prog, 'a_uv'),
             color: gl.getAttribLocation(prog, 'a_color'), view: gl.getUniformLocation(prog, 'u_view'),
             out: gl.getUniformLocation(prog, 'u_out')};
  var buffer = gl.createBuffer();
  gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
  gl.enableVertexAttribArray(loc.pos);
  gl.enableVertexAttribArray(loc.uv);
  gl.enableVertexAttribArray(loc.color);
  gl.vertexAttribPointer(loc.pos, 2, gl.FLOAT, false, 32, 0);
  gl.vertexAttribPointer(loc.uv, 2, gl.FLOAT, false, 32, 8);
  gl.vertexAttribPointer(loc.color, 4, gl.FLOAT, false, 32, 16);
  gl.enable(gl.BLEND);
  gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);  // textures and colours are premultiplied
  gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);

  function texture(source) {
    var t = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, t);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    if (source) gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
    else gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array([255, 255, 255, 255]));
    return t;
  }
  var white = texture(null);

  function scissor(x, y, w, h) {  // a reference rectangle, bottom-left origin: GL pixels
    var bottom = canvas.height - (view.y + H * view.s);
    var x0 = Math.round(view.x + x * view.s), y0 = Math.round(bottom + y * view.s);
    var x1 = Math.round(view.x + (x + w) * view.s), y1 = Math.round(bottom + (y + h) * view.s);
    return [x0, y0, Math.max(0, x1 - x0), Math.max(0, y1 - y0)];
  }

  // A frame's triangles go into one vertex array, uploaded once at its end; neighbouring
  // items with the same picture and clip become one draw call. Textures replaced during
  // the frame are deleted after it.
  var verts = new Float32Array(8 * 6 * 512), used = 0, cmds = [], doomed = [];
  function push(tex, clip, v, count) {
    if (used + count * 8 > verts.length) {
      var bigger = new Float32Array(Math.max(verts.length * 2, used + count * 8));
      bigger.set(verts.subarray(0, used));
      verts = bigger;
    }
    verts.set(v.subarray(0, count * 8), used);
    var last = cmds[cmds.length - 1];
    if (last && last.tex === tex && last.clip[0] === clip[0] && last.clip[1] === clip[1] &&
        last.clip[2] === clip[2] && last.clip[3] === clip[3]) {
      last.count += count;
    } else {
      cmds.push({tex: tex, clip: clip, first: used / 8, count: count});
    }
    used += count * 8;
  }
  function forget(tex) { doomed.push(tex); }
  function end() {
    gl.bufferData(gl.ARRAY_BUFFER, verts.subarray(0, used), gl.STREAM_DRAW);
    for (var i = 0; i < cmds.length; ++i) {
      var c = cmds[i];
      gl.scissor(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
      gl.bindTexture(gl.TEXTURE_2D, c.tex);
      gl.drawArrays(gl.TRIANGLES, c.first, c.count);
    }
    for (var j = 0; j < doomed.length; ++j) gl.deleteTexture(doomed[j]);
    used = 0, cmds = [], doomed = [];
  }

  function resize() {
    var dpr = window.devicePixelRatio || 1;
    var cw = Math.max(1, Math.round(canvas.clientWidth * dpr)), ch = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== cw || canvas.height !== ch) canvas.width = cw, canvas.height = ch;
    var s = Math.min(cw / W, ch / H);
    view = {s: s, x: (cw - W * s) / 2, y: (ch - H * s) / 2, w: cw, h: ch};
  }

  // ---- Pictures: SVG text rasterised by the browser at the size it is drawn --------------
  var pictures = {};  // id -> {svg, emoji, w, h, image, tex, size, pending}
  function definePicture(id, svg, emoji, w, h) {
    var p = {svg: svg, emoji: emoji, w: w || 128, h: h || 128, image: null, tex: null, size: 0};
    if (svg) {
      var img = new Image();
      img.onload = function () { p.image = img; };
      img.onerror = function () { console.warn('picture ' + id + ' could not be read'); };
      img.src = URL.createObjectURL(new Blob([svg], {type: 'image/svg+xml'}));
    }
    pictures[id] = p;
  }
  var scratch = document.createElement('canvas');
  function pictureTexture(id, needed) {
    var p = pictures[id];
    if (!p || (p.svg && !p.image)) return null;  // still loading
    var want = Math.min(2048, Math.max(8, Math.ceil(needed)));
    if (p.tex && (want <= p.size * 1.25 && want >= p.size * 0.5)) return p.tex;
    var k = want / Math.max(p.w, p.h);
    scratch.width = Math.max(1, Math.round(p.w * k));
    scratch.height = Math.max(1, Math.round(p.h * k));
    var c = scratch.getContext('2d');
    c.clearRect(0, 0, scratch.width, scratch.height);
    if (p.image) {
      c.drawImage(p.image, 0, 0, scratch.width, scratch.height);
    } else {
      c.font = Math.round(scratch.height * 0.85) + 'px "Noto Color Emoji", ' + FONT;
      c.textAlign = 'center';
      c.textBaseline = 'middle';
      c.fillText(p.emoji, scratch.width / 2, scratch.height / 2);
    }
    if (p.tex) forget(p.tex);
    p.tex = texture(scratch);
    p.size = want;
    return p.tex;
  }

  function triangles(x, y, w, h, picture, v, count) {
    var tex = white;
    if (picture) {
      var minx = 1e30, maxx = -1e30, miny = 1e30, maxy = -1e30, umin = 1, umax = 0, vmin = 1, vmax = 0;
      for (var i = 0; i < count; ++i) {
        var o = i * 8;
        minx = Math.min(minx, v[o]), maxx = Math.max(maxx, v[o]);
        miny = Math.min(miny, v[o + 1]), maxy = Math.max(maxy, v[o + 1]);
        umin = Math.min(umin, v[o + 2]), umax = Math.max(umax, v[o + 2]);
        vmin = Math.min(vmin, v[o + 3]), vmax = Math.max(vmax, v[o + 3]);
      }
      var extent = Math.max(maxx - minx, maxy - miny) * view.s;
      tex = pictureTexture(picture, extent / Math.max(umax - umin, vmax - vmin, 0.05));
      if (!tex) return;
    }
    push(tex, scissor(x, y, w, h), v, count);
  }

  function fill(x, y, w, h, r, g, b, a) {
    triangles(x, y, w, h, 0, new Float32Array([
      x, y, 0, 0, r, g, b, a,  x + w, y, 0, 0, r, g, b, a,  x + w, y + h, 0, 0, r, g, b, a,
      x, y, 0, 0, r, g, b, a,  x + w, y + h, 0, 0, r, g, b, a,  x, y + h, 0, 0, r, g, b, a]), 6);
  }

  // ---- Captions: the browser's text, wrapped as the window wraps them ---------------------
  var texts = new Map();  // key -> {tex, w, h}; oldest first
  var measure = document.createElement('canvas').getContext('2d');
  function wrap(text, maxw) {
    var lines = [];
    text.split('\n').forEach(function (para) {
      if (maxw <= 0) { lines.push(para.replace(/\s+$/, '')); return; }
      var line = '';
      var pieces = para.match(/[^ ]*( +|$)/g).filter(function (s) { return s.length; });
      pieces.forEach(function (piece) {
        var candidate = line + piece;
        if (!line || measure.measureText(candidate.replace(/\s+$/, '')).width <= maxw) line = candidate;
        else { lines.push(line.replace(/\s+$/, '')); line = piece; }
        while (measure.measureText(line.replace(/\s+$/, '')).width > maxw) {  // a word too wide
          var chars = Array.from(line), fit = 1;
          while (fit < chars.length && measure.measureText(chars.slice(0, fit + 1).join('')).width <= maxw) ++fit;
          if (fit >= chars.length) break;
          lines.push(chars.slice(0, fit).join(''));
          line = chars.slice(fit).join('');
        }
      });
      lines.push(line.replace(/\s+$/, ''));
    });
    return lines;
  }
  function textTexture(text, px, wrapPx, align, r, g, b) {
    var key = text + '\u0000' + px + '|' + wrapPx + '|' + align + '|' + r + ',' + g + ',' + b;
    var e = texts.get(key);
    if (e) { texts.delete(key); texts.set(key, e); return e; }
    var font = px + 'px ' + FONT;
    measure.font = font;
    var lines = wrap(text, wrapPx);
    var m = measure.measureText('Hg한');
    var lineH = Math.ceil((m.fontBoundingBoxAscent || px * 0.92) + (m.fontBoundingBoxDescent || px * 0.23));
    var widths = lines.map(function (l) { return Math.ceil(measure.measureText(l).width); });
    var width = Math.max.apply(null, widths);
    if (!(width > 0)) return null;
    scratch.width = width;
    scratch.height = lineH * lines.length;
    var c = scratch.getContext('2d');
    c.clearRect(0, 0, scratch.width, scratch.height);
    c.font = font;
    c.textBaseline = 'alphabetic';
    c.fillStyle = 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ')';
    var ascent = m.fontBoundingBoxAscent || px * 0.92;
    lines.forEach(function (l, i) {
      var x = align === 1 ? 0 : align === 2 ? width - widths[i] : (width - widths[i]) / 2;
      c.fillText(l, x, i * lineH + ascent);
    });
    e = {tex: texture(scratch), w: scratch.width, h: scratch.height};
    texts.set(key, e);
    if (texts.size > 400) {  // forget the least recently used
      var oldest = texts.keys().next().value;
      forget(texts.get(oldest).tex);
      texts.delete(oldest);
    }
    return e;
  }
  function text(x, y, w, h, s, cx, cy, bw, bh, size, angle, align, r, g, b, a) {
    if (a <= 0) return;
    var px = Math.min(1024, Math.max(1, Math.round(size * view.s)));
    var wrapPx = bw > 0 ? Math.round(bw * view.s) : 0;
    var e = textTexture(s, px, wrapPx, align, r, g, b);
    if (!e) return;
    // The caption's box in reference pixels, then turned about its centre point.
    var tw = e.w / view.s, th = e.h / view.s, left = cx - tw / 2;
    if (bw > 0 && align === 1) left = cx - bw / 2;
    if (bw > 0 && align === 2) left = cx + bw / 2 - tw;
    var bottom = cy - th / 2;
    var rad = angle * Math.PI / 180, cs = Math.cos(rad), sn = Math.sin(rad);
    function corner(px_, py_) {
      var dx = px_ - cx, dy = py_ - cy;
      return [cx + dx * cs - dy * sn, cy + dx * sn + dy * cs];
    }
    var p0 = corner(left, bottom + th), p1 = corner(left + tw, bottom + th);
    var p2 = corner(left + tw, bottom), p3 = corner(left, bottom);
    var v = new Float32Array([
      p0[0], p0[1], 0, 0, 1, 1, 1, a,  p1[0], p1[1], 1, 0, 1, 1, 1, a,  p2[0], p2[1], 1, 1, 1, 1, 1, a,
      p0[0], p0[1], 0, 0, 1, 1, 1, a,  p2[0], p2[1], 1, 1, 1, 1, 1, a,  p3[0], p3[1], 0, 1, 1, 1, 1, a]);
    push(e.tex, scissor(x, y, w, h), v, 6);
  }

  function begin(r, g, b, a) {
    resize();
    gl.viewport(0, 0, canvas.width, canvas.height);
    gl.uniform4f(loc.view, view.s, view.x, view.y, 0);
    gl.uniform2f(loc.out, canvas.width, canvas.height);
    gl.disable(gl.SCISSOR_TEST);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.enable(gl.SCISSOR_TEST);
    var screen = scissor(0, 0, W, H);
    gl.scissor(screen[0], screen[1], screen[2], screen[3]);
    gl.clearColor(r, g, b, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
  }

  // ---- Sound: the synthesized clips through Web Audio, once a touch allowed it -----------
  var audio = null, clips = {}, playing = {}, waitingLoops = {};
  function unlockAudio() {
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return;
    if (!audio) audio = new AC();
    if (audio.state === 'suspended') audio.resume();
    for (var s in waitingLoops) start(+s, waitingLoops[s]);
    waitingLoops = {};
  }
  function audioBuffer(clip) {
    if (!clip.buffer) {
      clip.buffer = audio.createBuffer(1, Math.max(1, clip.samples.length), clip.rate);
      var out = clip.buffer.getChannelData(0);
      for (var i = 0; i < clip.samples.length; ++i) out[i] = clip.samples[i] / 32768;
    }
    return clip.buffer;
  }
  function defineClip(id, samples, rate) { clips[id] = {samples: new Int16Array(samples), rate: rate, buffer: null}; }
  function stop(source) {
    var p = playing[source];
    delete playing[source];
    delete waitingLoops[source];
    if (p) try { p.node.stop(); } catch (e) {}
  }
  function start(source, what) {
    var node = audio.createBufferSource(), gain = audio.createGain();
    node.buffer = audioBuffer(clips[what.clip]);
    node.loop = what.loop;
    gain.gain.value = what.volume;
    node.connect(gain).connect(audio.destination);
    var entry = {node: node};
    node.onended = function () { if (playing[source] === entry) delete playing[source]; };
    playing[source] = entry;
    node.start();
  }
  function sound(play, source, clip, volume, loop) {
    stop(source);  // a new play on a source cuts what it played before
    if (!play || !clips[clip]) return;
    var what = {clip: clip, volume: Math.max(0, volume), loop: !!loop};
    if (audio && audio.state === 'running') start(source, what);
    else if (what.loop) waitingLoops[source] = what;  // short sounds before the first touch are lost
  }

  // ---- Screen wake lock while a game is played -------------------------------------------
  var wantAwake = false, lock = null;
  function requestLock() {
    if (!wantAwake || lock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function (l) {
      lock = l;
      l.addEventListener('release', function () { lock = null; });
      if (!wantAwake) l.release();
    }).catch(function () {});
  }
  function wakeLock(on) {
    wantAwake = !!on;
    if (wantAwake) requestLock();
    else if (lock) lock.release(), lock = null;
  }
  document.addEventListener('visibilitychange', requestLock);

  // ---- Input: every finger and the mouse as fingers, back key, typed keys ----------------
  function toReference(e) {
    var r = canvas.getBoundingClientRect(), dpr = canvas.width / Math.max(1, r.width);
    var ox = (e.clientX - r.left) * dpr, oy = (e.clientY - r.top) * dpr;
    return [(ox - view.x) / view.s, H - (oy - view.y) / view.s];
  }
  function pointer(kind) {
    return function (e) {
      if (e.pointerType === 'mouse' && e.button > 0 && kind === 0) return;  // the left button only
      e.preventDefault();
      if (kind === 0) {
        unlockAudio();
        try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
      }
      var p = toReference(e);
      Module._dt_web_pointer(kind, e.pointerId, p[0], p[1]);
    };
  }
  canvas.addEventListener('pointerdown', pointer(0));
  canvas.addEventListener('pointermove', pointer(1));
  canvas.addEventListener('pointerup', pointer(2));
  canvas.addEventListener('pointercancel', pointer(3));
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  ['touchstart', 'touchmove', 'touchend'].forEach(function (t) {
    canvas.addEventListener(t, function (e) { e.preventDefault(); }, {passive: false});
  });
  window.addEventListener('keydown', function (e) {
    unlockAudio();
    if (e.key === 'Escape') {
      e.preventDefault();
      if (!e.repeat) Module._dt_web_back();
    } else if (e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey) {
      var n = lengthBytesUTF8(e.key) + 1, p = _malloc(n);
      stringToUTF8(e.key, p, n);
      Module._dt_web_typed(p);
      _free(p);
    }
  });
  // The browser's back button is the back key: one history entry of our own catches it.
  if (!new URLSearchParams(window.location.search).has('script')) {
    history.pushState({dueltable: true}, '');
    window.addEventListener('popstate', function () {
      Module._dt_web_back();
      history.pushState({dueltable: true}, '');
    });
  }

  return {begin: begin, fill: fill, triangles: triangles, text: text, end: end,
          definePicture: definePicture, defineClip: defineClip, sound: sound, wakeLock: wakeLock,
          // For the tests: the audio context's state, clips handed over, sources sounding.
          audioState: function () {
            return {state: audio ? audio.state : 'none', clips: Object.keys(clips).length,
                    sounding: Object.keys(playing).length};
          },
          picturesLoading: function () {
            for (var id in pictures) if (pictures[id].svg && !pictures[id].image) return true;
            return false;
          }};
})();
