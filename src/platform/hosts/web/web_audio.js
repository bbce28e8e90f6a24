// The WebAudio side of the browser host's sound (web_audio.cpp). Voices are ids chosen by the
// game; a voice lasts as long as its clip by the page's clock, whether or not the browser lets it
// sound yet (sound starts only after the player's first touch, click or key).
var PBAudioLib = {
  $PBA: {},

  // The sound's state. The browser's sound itself is opened later (pbAudioOpen): at the player's
  // first touch, click or key, or once the page has shown its first screens for a second, since a
  // browser takes tens of milliseconds to open it and sound is held back until a touch anyway.
  $pbAudioInit__deps: ['$PBA', '$pbAudioOpen'],
  $pbAudioInit: function () {
    if (PBA.ready) return;
    PBA.ready = true;
    PBA.buffers = new Map();
    PBA.voices = new Map();
    PBA.nextBuffer = 0;
    PBA.masterVolume = 1;
    PBA.channelGains = [1, 1];
    PBA.paused = false;
    // For the page's tests: whether the browser lets sound out, and how many voices reach it.
    var pb = window.__pb || (window.__pb = {});
    pb.audio = function () {
      var sounding = 0, loops = 0;
      PBA.voices.forEach(function (v) {
        if (v.src) sounding++;
        if (v.src && v.loop) loops++;
      });
      return { state: PBA.ctx ? PBA.ctx.state : 'none', voices: PBA.voices.size, sounding: sounding, loops: loops };
    };
    // Browsers start sound only in answer to the player; phones may suspend it again later.
    var resume = function () {
      pbAudioOpen();
      if (PBA.paused) return;
      if (PBA.ctx && PBA.ctx.state !== 'running' && PBA.ctx.state !== 'closed') PBA.ctx.resume().catch(function () {});
    };
    ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown'].forEach(function (t) {
      window.addEventListener(t, resume, { capture: true, passive: true });
    });
    setTimeout(function () {
      if (window.requestIdleCallback) window.requestIdleCallback(pbAudioOpen, { timeout: 1000 }); else pbAudioOpen();
    }, 1000);
  },

  // Opens the browser's sound (once): the buffers made so far become the browser's, and the music
  // that is playing starts.
  $pbAudioOpen__deps: ['$PBA', '$pbVoiceStart'],
  $pbAudioOpen: function () {
    if (PBA.opened) return;
    PBA.opened = true;
    var Ctor = window.AudioContext || window.webkitAudioContext;
    if (!Ctor) return;
    try {
      PBA.ctx = new Ctor();
    } catch (e) {
      PBA.ctx = null;
      return;
    }
    PBA.master = PBA.ctx.createGain();
    PBA.master.gain.value = PBA.masterVolume;
    PBA.master.connect(PBA.ctx.destination);
    // The player's volumes: effects and music, each a gain before the master.
    PBA.channels = PBA.channelGains.map(function (g) {
      var node = PBA.ctx.createGain();
      node.gain.value = g;
      node.connect(PBA.master);
      return node;
    });
    if (PBA.paused) PBA.ctx.suspend().catch(function () {});
    PBA.voices.forEach(function (v, id) {
      if (v.loop) pbVoiceStart(id, v);
    });
  },

  // The buffer of an id as the browser's, made from its samples at its first use once sound is open.
  $pbBuffer__deps: ['$PBA'],
  $pbBuffer: function (id) {
    var b = PBA.buffers.get(id);
    if (!b || !PBA.ctx || !b.samples) return b;
    var buf;
    try {
      buf = PBA.ctx.createBuffer(1, b.samples.length, b.rate);
    } catch (e) {
      PBA.buffers.delete(id);  // a rate the browser does not take
      return undefined;
    }
    buf.getChannelData(0).set(b.samples);
    PBA.buffers.set(id, buf);
    return buf;
  },

  pb_audio_upload__deps: ['$PBA', '$pbAudioInit'],
  pb_audio_upload: function (ptr, count, rate) {
    pbAudioInit();
    // Without WebAudio (or once it failed to open) there is nothing to play on.
    if (count <= 0 || rate <= 0 || !(window.AudioContext || window.webkitAudioContext) || (PBA.opened && !PBA.ctx))
      return 0;
    var id = ++PBA.nextBuffer;
    PBA.buffers.set(id, { samples: HEAPF32.slice(ptr >> 2, (ptr >> 2) + count), rate: rate });
    return id;
  },

  pb_audio_free__deps: ['$PBA'],
  pb_audio_free: function (id) {
    if (PBA.buffers) PBA.buffers.delete(id);
  },

  $pbVoiceEnd__deps: ['$PBA'],
  $pbVoiceEnd: function (voice) {
    var v = PBA.voices.get(voice);
    if (!v) return;
    PBA.voices.delete(voice);
    if (v.src) {
      v.src.onended = null;
      try {
        v.src.stop();
      } catch (e) {}
      v.src.disconnect();
      v.gain.disconnect();
    }
  },

  // Starts a voice on the browser's sound where it can sound now (or, music, once it may).
  $pbVoiceStart__deps: ['$PBA', '$pbBuffer', '$pbVoiceEnd'],
  $pbVoiceStart: function (voice, v) {
    var ctx = PBA.ctx;
    var buf = ctx ? pbBuffer(v.buffer) : null;
    // One-shots are not queued while sound is held back (they would all burst out at the first
    // touch); looping music is, and starts then.
    if (!ctx || !buf || v.src || (ctx.state !== 'running' && !v.loop)) return;
    v.src = ctx.createBufferSource();
    v.src.buffer = buf;
    v.src.loop = v.loop;
    v.gain = ctx.createGain();
    v.gain.gain.value = v.volume;
    v.src.connect(v.gain);
    v.gain.connect(PBA.channels[v.channel === 1 ? 1 : 0]);
    v.src.onended = function () {
      if (!v.loop && PBA.voices.get(voice) === v) pbVoiceEnd(voice);
    };
    v.src.start();
  },

  pb_audio_play__deps: ['$PBA', '$pbAudioInit', '$pbVoiceEnd', '$pbVoiceStart'],
  pb_audio_play: function (voice, buffer, seconds, volume, loop, channel) {
    pbAudioInit();
    var now = performance.now();
    // Forget voices that have run their course, so that the map stays as small as what sounds.
    if (PBA.voices.size > 64) {
      PBA.voices.forEach(function (v, id) {
        if (!v.loop && now >= v.end) pbVoiceEnd(id);
      });
    }
    var v = { loop: !!loop, end: now + seconds * 1000, src: null, gain: null, buffer: buffer, volume: volume,
              channel: channel };
    PBA.voices.set(voice, v);
    pbVoiceStart(voice, v);
  },

  pb_audio_stop__deps: ['$PBA', '$pbVoiceEnd'],
  pb_audio_stop: function (voice) {
    if (PBA.voices) pbVoiceEnd(voice);
  },

  pb_audio_playing__deps: ['$PBA'],
  pb_audio_playing: function (voice) {
    var v = PBA.voices && PBA.voices.get(voice);
    if (!v) return 0;
    return v.loop || performance.now() < v.end ? 1 : 0;
  },

  pb_audio_volume__deps: ['$PBA'],
  pb_audio_volume: function (voice, volume) {
    var v = PBA.voices && PBA.voices.get(voice);
    if (v) v.volume = volume;
    if (v && v.gain) v.gain.gain.value = volume;
  },

  pb_audio_channel_gain__deps: ['$PBA', '$pbAudioInit'],
  pb_audio_channel_gain: function (channel, gain) {
    pbAudioInit();
    var i = channel === 1 ? 1 : 0;
    PBA.channelGains[i] = gain;
    if (PBA.channels) PBA.channels[i].gain.value = gain;
  },

  pb_audio_pause__deps: ['$PBA', '$pbAudioInit'],
  pb_audio_pause: function (paused) {
    pbAudioInit();
    PBA.paused = !!paused;
    var ctx = PBA.ctx;
    if (!ctx || ctx.state === 'closed') return;
    if (PBA.paused) ctx.suspend().catch(function () {});
    else ctx.resume().catch(function () {});
  },

  pb_audio_master__deps: ['$PBA', '$pbAudioInit'],
  pb_audio_master: function (volume) {
    pbAudioInit();
    PBA.masterVolume = volume;
    if (PBA.master) PBA.master.gain.value = volume;
  },
};

mergeInto(LibraryManager.library, PBAudioLib);
