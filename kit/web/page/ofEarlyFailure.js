// The module's download can fail before the page's own scripts have run (refused at once by a
// network that is down, say); gameNotice.js would never hear of it and the page would say it is
// loading for ever. Such a failure is kept here until gameNotice.js takes over.
Module['earlyFailure'] = null;
Module['onAbort'] = function (reason) {
  Module['earlyFailure'] = Module['earlyFailure'] || {reason: reason};
};
addEventListener('unhandledrejection', function (event) {
  Module['earlyFailure'] =
      Module['earlyFailure'] || {reason: event.reason && event.reason.message};
});
