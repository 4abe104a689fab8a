#pragma once
// Whether the desktop session is ending. Qt's X session code turns every
// request of the session manager to save (the X session protocol's
// SaveYourself) into QGuiApplication::commitDataRequest, a checkpoint while
// the session goes on as much as the save before a logout, and tells its
// program nothing of which it is. The protocol says it in each request; the
// program's own entry to the session library (platform/SessionEnd.cpp)
// notes it on its way to Qt.

namespace pindrax::session {

enum class Save {
    Unknown,     // no request seen through our entry (no X session, or not our entry)
    Checkpoint,  // save, and the session goes on
    Shutdown,    // save: the session ends after this
};

// What the session manager's latest request to save said; back to
// Checkpoint once the manager has cancelled that shutdown.
Save latestSave();

}  // namespace pindrax::session
