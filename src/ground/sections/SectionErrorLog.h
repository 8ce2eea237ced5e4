#pragma once
// The section error log's switches and the two kinds of trouble a section
// through a ground model meets: a model whose neighbour links disagree (the
// bad-model question) and run-time errors (reported, or logged to TRIERR.LOG).
//
// While gLogSectionErrors is set (an excavation build sets it for its run),
// run-time errors met while sectioning are written to TRIERR.LOG in the
// project's coordinate folder instead of being shown, and the triangulation
// shows no failure message either. The log is created (or emptied) by the
// first error logged in a run of the program, kept open, and three lines are
// written per error:
//   Error:  <number> <description>
//    taking section.
//     from ( <easting>, <northing>)
// the point being the centre of the section, "0.000" format; a negative
// number follows "Error: " after one blank only. Lines end CR LF.
#include <string>

#include "platform/runtime/RuntimeError.h"

namespace fluvanta::ground {

inline bool gLogSectionErrors = false;
// The bad-model question of a section is not asked (its answer counts as Yes).
inline bool gIgnoreDtmErrors = false;
// Full path of the log, built when it is first opened; the triangulation
// driver empties it at the start of every run.
inline std::string gTriErrLogPath;
// Handle of the open log; 0 when not open.
inline int gTriErrLogFile = 0;

// What a section does after a run-time error: its answer (retry the step,
// go on, leave). Logged: leave, silently. Not logged: HandleError with
// "Taking Sections". When the log cannot be opened or written, the user is
// asked (FileErrorMessage, "Logging Error"): retry, go on without this line,
// or switch logging off - then the error is reported after all.
ErrorAnswer SectionErrorAnswer(const RuntimeError& error, double centreE, double centreN);

// The three lines of an error, as the log holds them.
std::string SectionErrorLines(const RuntimeError& error, double centreE, double centreN);

// The full path of the log: <project folder>/<coordinate folder>/TRIERR.LOG.
std::string SectionErrorLogPath();

// Closes the log (end of the program, tests); the next logged error opens
// it afresh.
void CloseSectionErrorLog();

// The bad-model question (Yes / No, question icon); true for Yes, or at once
// when gIgnoreDtmErrors is set. `cornerList` is "" or the triangles'
// corners (BadModelCornerList).
bool AskBadModel(const std::string& cornerList);

// "The triangles concerned are at:" and the three corners of each of the two
// triangles, eastings and northings in the worksheet number format.
std::string BadModelCornerList(const double entered[3][2], const double left[3][2]);

}  // namespace fluvanta::ground
