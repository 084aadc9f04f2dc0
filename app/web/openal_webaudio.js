// The few OpenAL calls engine/openal/OpenALAudio makes, on WebAudio: mono 16-bit buffers, sources
// that play, loop, pause and stop one buffer at a given gain, and their state. It stands in for
// Emscripten's own emulation of all of OpenAL, which is several times its size. A source plays
// through an AudioBufferSourceNode made anew at each start (such a node plays once), into its
// own GainNode. The context is AL.contexts[id].audioCtx, as in Emscripten's, so the page can
// resume it on a tap. Making the browser's first AudioContext holds the page for a long moment,
// and no sound may start before a tap anyway: the context is made at the first tap (AL.open),
// and until then buffers keep their samples and sources their state, a source that plays
// starting once the context is there (as a suspended context would start it).
var LibraryOpenALWebAudio = {
  $AL: {
    contexts: {},
    currentCtx: null,
    buffers: {},
    sources: {},
    next: 1,
    error: 0,
    // Makes the context's AudioContext (in a tap's handler, so it may run) and starts what was
    // asked to play before it; true once it exists.
    open: function(c) {
      if (c.audioCtx) return true;
      try {
        c.audioCtx = typeof AudioContext !== 'undefined' ? new AudioContext()
                                                         : new webkitAudioContext();
      } catch (e) {
        return false;
      }
      for (var id in AL.sources) {
        var s = AL.sources[id];
        if (s.ctx === c && s.state === 0x1012) AL.start(s, s.offset);
      }
      return true;
    },
    // The seconds of a buffer's samples.
    duration: function(b) { return b.samples.length / b.rate; },
    // The seconds a source has played of its buffer.
    played: function(s) {
      var b = s.buffer, t = s.offset;
      if (s.state === 0x1012 && s.node) t += s.ctx.audioCtx.currentTime - s.startedAt;
      if (!b) return 0;
      return s.loop ? t % AL.duration(b) : Math.min(t, AL.duration(b));
    },
    // Plays a source's buffer from `from` seconds through a new node (its context exists).
    start: function(s, from) {
      var audio = s.ctx.audioCtx, b = s.buffer;
      if (!b.made) {
        b.made = audio.createBuffer(1, b.samples.length, b.rate);
        b.made.getChannelData(0).set(b.samples);
      }
      if (!s.gain) {
        s.gain = audio.createGain();
        s.gain.connect(audio.destination);
      }
      s.gain.gain.value = s.gainValue;
      var node = audio.createBufferSource();
      node.buffer = b.made;
      node.loop = s.loop;
      node.connect(s.gain);
      node.onended = function() {
        if (s.node !== node) return;
        s.node = null;
        s.state = 0x1014; // AL_STOPPED
        s.offset = 0;
      };
      s.offset = from;
      s.startedAt = audio.currentTime;
      node.start(0, from);
      s.node = node;
    },
    // Ends the node that sounds now, if any, without it reporting its end.
    silence: function(s) {
      if (!s.node) return;
      s.node.onended = null;
      try { s.node.stop(); } catch (e) {}
      s.node.disconnect();
      s.node = null;
    },
    ids: function(n, ptr, make) {
      for (var i = 0; i < n; ++i) {
        var id = AL.next++;
        make(id);
        HEAP32[(ptr >> 2) + i] = id;
      }
    },
  },

  alcOpenDevice__deps: ['$AL'],
  alcOpenDevice: function(name) {
    return typeof AudioContext !== 'undefined' || typeof webkitAudioContext !== 'undefined' ? 1 : 0;
  },
  alcCloseDevice: function(device) { return 1; },
  alcCreateContext__deps: ['$AL'],
  alcCreateContext: function(device, attributes) {
    var id = AL.next++;
    AL.contexts[id] = { audioCtx: null }; // made by AL.open
    return id;
  },
  alcMakeContextCurrent__deps: ['$AL'],
  alcMakeContextCurrent: function(id) {
    AL.currentCtx = id ? AL.contexts[id] || null : null;
    return id === 0 || AL.currentCtx ? 1 : 0;
  },
  alcDestroyContext__deps: ['$AL'],
  alcDestroyContext: function(id) {
    var c = AL.contexts[id];
    if (!c) return;
    if (AL.currentCtx === c) AL.currentCtx = null;
    delete AL.contexts[id];
    try { if (c.audioCtx) c.audioCtx.close(); } catch (e) {}
  },

  alGetError__deps: ['$AL'],
  alGetError: function() {
    var e = AL.error;
    AL.error = 0;
    return e;
  },

  alGenBuffers__deps: ['$AL'],
  alGenBuffers: function(n, ptr) {
    AL.ids(n, ptr, function(id) { AL.buffers[id] = null; });
  },
  alDeleteBuffers__deps: ['$AL'],
  alDeleteBuffers: function(n, ptr) {
    for (var i = 0; i < n; ++i) delete AL.buffers[HEAP32[(ptr >> 2) + i]];
  },
  // Only AL_FORMAT_MONO16: the synth renders mono 16-bit samples.
  alBufferData__deps: ['$AL'],
  alBufferData: function(id, format, data, size, rate) {
    var c = AL.currentCtx, count = size >> 1;
    if (!c || !(id in AL.buffers) || format !== 0x1101 || count === 0) {
      AL.error = 0xA003; // AL_INVALID_VALUE
      return;
    }
    var samples = new Float32Array(count);
    for (var i = 0; i < count; ++i) samples[i] = HEAP16[(data >> 1) + i] / 32768;
    AL.buffers[id] = { samples: samples, rate: rate, made: null }; // made: its AudioBuffer
  },

  alGenSources__deps: ['$AL'],
  alGenSources: function(n, ptr) {
    var c = AL.currentCtx;
    if (!c) {
      AL.error = 0xA004; // AL_INVALID_OPERATION
      return;
    }
    AL.ids(n, ptr, function(id) {
      // AL_INITIAL; played from `offset` seconds since `startedAt` while AL_PLAYING with a
      // node (without one, its context is not made yet). The gain node is made when it plays.
      AL.sources[id] = { ctx: c, gain: null, gainValue: 1, buffer: null, loop: false,
                         state: 0x1011, node: null, offset: 0, startedAt: 0 };
    });
  },
  alDeleteSources__deps: ['$AL'],
  alDeleteSources: function(n, ptr) {
    for (var i = 0; i < n; ++i) {
      var id = HEAP32[(ptr >> 2) + i], s = AL.sources[id];
      if (!s) continue;
      AL.silence(s);
      if (s.gain) s.gain.disconnect();
      delete AL.sources[id];
    }
  },
  // AL_LOOPING and AL_BUFFER.
  alSourcei__deps: ['$AL'],
  alSourcei: function(id, param, value) {
    var s = AL.sources[id];
    if (!s) return;
    if (param === 0x1007) {
      s.loop = value !== 0;
      if (s.node) s.node.loop = s.loop;
    } else if (param === 0x1009) {
      AL.silence(s);
      s.buffer = value ? AL.buffers[value] || null : null;
      s.state = 0x1011;
      s.offset = 0;
    }
  },
  // AL_GAIN.
  alSourcef__deps: ['$AL'],
  alSourcef: function(id, param, value) {
    var s = AL.sources[id];
    if (!s || param !== 0x100A) return;
    s.gainValue = value;
    if (s.gain) s.gain.gain.value = value;
  },
  alSourcePlay__deps: ['$AL'],
  alSourcePlay: function(id) {
    var s = AL.sources[id];
    if (!s) return;
    var from = s.state === 0x1013 ? AL.played(s) : 0; // a paused source goes on where it was
    AL.silence(s);
    s.offset = from;
    s.state = s.buffer ? 0x1012 : 0x1014;
    if (s.buffer && s.ctx.audioCtx) AL.start(s, from);
  },
  alSourcePause__deps: ['$AL'],
  alSourcePause: function(id) {
    var s = AL.sources[id];
    if (!s || s.state !== 0x1012) return;
    s.offset = AL.played(s);
    AL.silence(s);
    s.state = 0x1013;
  },
  alSourceStop__deps: ['$AL'],
  alSourceStop: function(id) {
    var s = AL.sources[id];
    if (!s) return;
    AL.silence(s);
    s.state = 0x1014;
    s.offset = 0;
  },
  // AL_SOURCE_STATE: a buffer played to its end is stopped even before its node says so.
  alGetSourcei__deps: ['$AL'],
  alGetSourcei: function(id, param, ptr) {
    var s = AL.sources[id];
    if (!s || param !== 0x1010) return;
    if (s.state === 0x1012 && !s.loop && s.buffer && s.node &&
        s.offset + s.ctx.audioCtx.currentTime - s.startedAt >= AL.duration(s.buffer)) {
      AL.silence(s);
      s.state = 0x1014;
      s.offset = 0;
    }
    HEAP32[ptr >> 2] = s.state;
  },
};

mergeInto(LibraryManager.library, LibraryOpenALWebAudio);
