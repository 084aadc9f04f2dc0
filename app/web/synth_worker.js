// The worker that renders the game's sounds off the main thread (see WebSynth.h). The page
// keeps the compiled module of the program (instantiate_wasm.js); the worker makes its own
// instance of it, whose imports only grow its memory (the others do nothing: only the program's
// static constructors reach a few), and calls the renderer through the function table with the
// indices the program gave.
var LibrarySynthWorker = {
  $tenroomsSynth: { worker: null },

  tenrooms_synth_start__deps: ['$tenroomsSynth', 'emscripten_resize_heap', 'malloc', 'free'],
  tenrooms_synth_start: function(self, start, alloc, render, samples) {
    var module = Module['tenroomsWasm'], imports = Module['tenroomsImports'];
    if (!module || !imports || typeof Worker === 'undefined' || typeof Blob === 'undefined')
      return 0;
    // The one import the renderer needs: the worker's instance grows its own memory.
    var roles = {};
    for (var m in imports)
      for (var name in imports[m])
        if (imports[m][name] === _emscripten_resize_heap) roles[m + '.' + name] = 'grow';
    // The worker's whole program; it is sent as text, so it refers to nothing outside itself.
    var main = function() {
      var ready = null, table = null, memory = null, fns = null;
      var start = function(m) {
        var does = {
          grow: function(size) {
            var more = (size >>> 0) - memory.buffer.byteLength;
            try {
              if (more > 0) memory.grow(Math.ceil(more / 65536));
              return 1;
            } catch (e) {
              return 0;
            }
          },
        };
        var imports = {};
        WebAssembly.Module.imports(m.module).forEach(function(d) {
          imports[d.module] = imports[d.module] || {};
          imports[d.module][d.name] = does[m.roles[d.module + '.' + d.name]] ||
                                      function() { return 0; };
        });
        return WebAssembly.instantiate(m.module, imports).then(function(instance) {
          var exports = instance.exports;
          for (var k in exports) {
            if (exports[k] instanceof WebAssembly.Memory) memory = exports[k];
            if (exports[k] instanceof WebAssembly.Table) table = exports[k];
          }
          fns = m.fns.map(function(i) { return table.get(i); });
          fns[3](); // the program's static objects, as its start would make them
        });
      };
      var render = function(m) {
        var out = null;
        try {
          var bytes = new TextEncoder().encode(m.score);
          var at = fns[0](bytes.length + 1);
          new Uint8Array(memory.buffer).set(bytes, at);
          var count = fns[1](at, bytes.length);
          if (count >= 0) out = new Int16Array(memory.buffer, fns[2](), count).slice();
        } catch (e) {
          console.log('sound worker: ' + e); // the program reports the clip it could not make
        }
        postMessage({id: m.id, samples: out}, out ? [out.buffer] : []);
      };
      onmessage = function(e) {
        var m = e.data;
        if (m.module) {
          ready = start(m);
        } else {
          ready = ready.then(function() { render(m); },
                             function() { postMessage({id: m.id, samples: null}); });
        }
      };
    };
    try {
      var url = URL.createObjectURL(new Blob(['(' + main.toString() + ')()'],
                                             {type: 'text/javascript'}));
      var worker = new Worker(url);
      URL.revokeObjectURL(url);
      worker.onmessage = function(e) {
        var s = e.data.samples, at = 0;
        if (s && s.length) {
          at = _malloc(s.length * 2);
          HEAP16.set(s, at >> 1);
        }
        _tenrooms_synth_answered(e.data.id, at, s ? s.length : -1);
        if (at) _free(at);
      };
      worker.postMessage({module: module, roles: roles, fns: [alloc, render, samples, start]});
      tenroomsSynth.worker = worker;
      return 1;
    } catch (e) {
      return 0;
    }
  },

  tenrooms_synth_render__deps: ['$tenroomsSynth'],
  tenrooms_synth_render: function(id, score, length) {
    tenroomsSynth.worker.postMessage({id: id, score: UTF8ToString(score, length)});
  },
};

mergeInto(LibraryManager.library, LibrarySynthWorker);
