// Under node the module's environment starts with emscripten's defaults: it gets the test's too.
Module['preRun'] = [function () { Object.assign(ENV, process.env); }];
