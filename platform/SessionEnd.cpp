// The program's own entry to the X session library. Qt's X platform plugin
// opens its session connection with SmcOpenConnection; the program exports
// a function of that name (the link gives it the symbol), so the plugin's
// call comes here first. It hands Qt's callbacks on unchanged, except that a
// request to save is noted (shutdown or checkpoint) before Qt gets it, and a
// cancelled shutdown likewise. The library's own SmcOpenConnection does the
// rest.

#include "platform/SessionEnd.h"

#include <atomic>
#include <cstring>
#include <dlfcn.h>

#include <X11/SM/SMlib.h>

namespace pindrax::session {

namespace {

std::atomic<Save> latest{Save::Unknown};
SmcSaveYourselfProc qtSaveYourself = nullptr;
SmcShutdownCancelledProc qtShutdownCancelled = nullptr;

extern "C" void noteSaveYourself(SmcConn conn, SmPointer data, int saveType, Bool shutdown, int interactStyle,
                                 Bool fast)
{
    latest = shutdown ? Save::Shutdown : Save::Checkpoint;
    qtSaveYourself(conn, data, saveType, shutdown, interactStyle, fast);
}

extern "C" void noteShutdownCancelled(SmcConn conn, SmPointer data)
{
    latest = Save::Checkpoint;
    qtShutdownCancelled(conn, data);
}

using OpenConnection = SmcConn (*)(char *, SmPointer, int, int, unsigned long, SmcCallbacks *, const char *,
                                   char **, int, char *);

}  // namespace

Save latestSave() { return latest; }

}  // namespace pindrax::session

using namespace pindrax::session;

extern "C" __attribute__((visibility("default"))) SmcConn SmcOpenConnection(
    char *networkIdsList, SmPointer context, int xsmpMajorRev, int xsmpMinorRev, unsigned long mask,
    SmcCallbacks *callbacks, const char *previousId, char **clientIdRet, int errorLength, char *errorStringRet)
{
    // The plugin loads the library privately (RTLD_LOCAL), out of reach of
    // RTLD_NEXT: asked by its own name, it is found where it already is.
    static const auto library = [] {
        void *handle = ::dlopen("libSM.so.6", RTLD_LAZY | RTLD_NOLOAD);
        return reinterpret_cast<OpenConnection>(handle ? ::dlsym(handle, "SmcOpenConnection") : nullptr);
    }();
    if (!library) {
        if (errorStringRet && errorLength > 0) {
            std::strncpy(errorStringRet, "the session library is not loaded", static_cast<std::size_t>(errorLength));
            errorStringRet[errorLength - 1] = '\0';
        }
        return nullptr;
    }
    // The library keeps a copy of the callbacks, so ours may live here.
    SmcCallbacks passed = *callbacks;
    if ((mask & SmcSaveYourselfProcMask) && callbacks->save_yourself.callback) {
        qtSaveYourself = callbacks->save_yourself.callback;
        passed.save_yourself.callback = noteSaveYourself;
    }
    if ((mask & SmcShutdownCancelledProcMask) && callbacks->shutdown_cancelled.callback) {
        qtShutdownCancelled = callbacks->shutdown_cancelled.callback;
        passed.shutdown_cancelled.callback = noteShutdownCancelled;
    }
    return library(networkIdsList, context, xsmpMajorRev, xsmpMinorRev, mask, &passed, previousId, clientIdRet,
                   errorLength, errorStringRet);
}
