#pragma once

// How the host writes its names, for the shared code of paths.cpp.
namespace payroll::host_paths {

// The separator of the host's own names: "/" on POSIX, "\" on Windows.
extern const char kSeparator;
// Whether a drive ("C:") or a share ("\\server\share") starts a tree of its own (Windows), or
// the host has one tree and a DOS drive prefix is dropped (POSIX).
extern const bool kDrives;

}  // namespace payroll::host_paths
