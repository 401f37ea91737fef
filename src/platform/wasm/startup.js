// What the program needs of node before it starts, as a POSIX program
// finds it.

// Run in node's worker thread (launch.js), the state shared with the main
// thread, which takes the signals.
if (typeof require == 'function') {
  var dolmetThreads = require('worker_threads');
  if (!dolmetThreads.isMainThread && dolmetThreads.workerData instanceof SharedArrayBuffer)
    Module['dolmetShared'] = new Int32Array(dolmetThreads.workerData);
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // Node's own environment (LANG, LC_ALL, TERM, TMPDIR), not the C
  // library's stand-ins for a browser (LANG=C.UTF-8, a made-up user, HOME).
  ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_'].forEach(function (name) {
    ENV[name] = undefined;
  });
  Object.keys(process.env).forEach(function (name) {
    ENV[name] = process.env[name];
  });

  // The C library reads and writes every file it opens at its own count of
  // the position, which a pipe, a named pipe, a socket or a terminal cannot
  // take: those are read and written where they stand.
  var open = FS.open;
  FS.open = function () {
    var stream = open.apply(this, arguments);
    if (stream && typeof stream.nfd === 'number') {
      var st = fs.fstatSync(stream.nfd);
      if (st.isFIFO() || st.isSocket() || st.isCharacterDevice())
        stream.seekable = false;
    }
    return stream;
  };

  // Standard input, output and error stay open until node itself ends: the
  // C library closes every file at the exit, and a terminal whose last
  // descriptor closes before the program has ended may hang it up.
  var close = FS.close;
  FS.close = function (stream) {
    if (stream && stream.nfd >= 0 && stream.nfd <= 2 && !stream.stream_ops) {
      FS.closeStream(stream.fd);
      return;
    }
    return close.apply(this, arguments);
  };
});
