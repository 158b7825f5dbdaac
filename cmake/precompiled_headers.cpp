// The shared headers of the program's and the tests' sources are compiled with
// this file (cmake/program_code.cmake, cmake/test_programs.cmake); it has no
// code of its own.
