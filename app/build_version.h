#pragma once
// Which game this is: the project's version and the commit it was built from ("unknown" outside a
// git checkout). Written at build time by cmake/write_build_version.cmake.

namespace pk {

extern const char* const kBuildVersion;
extern const char* const kBuildCommit;

}  // namespace pk
