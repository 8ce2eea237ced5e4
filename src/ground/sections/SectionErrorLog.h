#pragma once
// The section error log's switches, shared by the sections through ground
// models and by the triangulation driver: while gLogSectionErrors is set,
// run-time errors met while sectioning are written to TRIERR.LOG (in the
// project's coordinate folder) instead of being shown, and the triangulation
// shows no failure message either. The excavation surface sets it before it
// triangulates. The log itself is written by the section code.
#include <string>

namespace fluvanta::ground {

inline bool gLogSectionErrors = false;
// The bad-model question of a section is not asked (its answer counts as Yes).
inline bool gIgnoreDtmErrors = false;
// Full path of the log, built when it is first opened; the triangulation
// driver empties it at the start of every run.
inline std::string gTriErrLogPath;
// Handle of the open log; 0 when not open.
inline int gTriErrLogFile = 0;

}  // namespace fluvanta::ground
