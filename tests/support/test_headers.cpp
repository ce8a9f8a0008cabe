// The unit the test programs' precompiled headers are built with (see
// RUVELKO_PCH in tests/CMakeLists.txt); it has no code of its own.
