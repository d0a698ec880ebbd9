// The whole main() of a program and the run's status: a normal end gives
// exit status 0; a failure's stop, a run that failed and went on and an
// I/O failure (one diagnostic line) give status 1. Every call that ends or
// marks a run: the table below.
#pragma once

#include <functional>
#include <string_view>

namespace textio {

inline constexpr int exit_failure = 1;    // a failed run
inline constexpr int exit_internal = 3;   // a fault of the program itself

int run_program(std::string_view program_name, const std::function<void()>& body);

// The calls that end or mark a run, which to use when, and the exit status
// run_program gives. What was written before stays written in every case.
//
//   call                          use it for                                      exit status
//   return from the body          the normal end                                  0; 1 if marked failed
//   quit() (units.hpp)            a normal end from inside the run (gridedit's    as a return from the body
//                                 quit command)
//   error_stop() (units.hpp)      a stop after the program's own message          1
//   throw Failure (units.hpp)     an I/O failure: a file that cannot be opened,   1, with its one line on
//                                 read (its end where it must go on, a bad        standard error
//                                 value, a record past max_record_bytes, a
//                                 failed read) or written: Unit::fail,
//                                 failure_from(Result), read_required()
//   fail_open() (answers.hpp)     an open refused: throws that Failure            1, with the line
//   fail_and_go_on()              a failure the run goes on after (an answer      1 at the end
//                                 asked again, a table that disagrees)
//   note_failure(what)            the same, with one line on standard error       1 at the end
//   refused_name() (answers.hpp)  note_failure for a name answer that cannot be   1 at the end
//                                 used, naming its answers line
//   any other exception           a fault of the program, never thrown on         3 (exit_internal), with
//                                 purpose                                         "internal error: ..."
//
// A normal end, quit() and error_stop() close the files as close() does (a
// close that loses data is a Failure: status 1); a Failure and an internal
// error close them quietly, keeping what was written.

// The run has failed but goes on (an answer asked again, a count that does
// not fit, a table that disagrees): its end gives status 1. The one way to
// mark a run failed.
void fail_and_go_on();

// fail_and_go_on with one line on standard error naming the program, after
// what standard output holds.
void note_failure(std::string_view what);

}  // namespace textio
