// The test programs' shared headers are compiled with this file
// (cmake/test_programs.cmake); it has no code of its own.
