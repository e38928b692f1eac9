// Included last by every source file of the computer player but sight.cpp:
// from here on, reading a cell's objects or another player's list of what
// it owns does not compile. Such reads go through sight.h, which hands out
// only what the computer's player sees.
//
// (No include guard: the poison must follow the file's other includes, and
// a second inclusion is harmless.)

#pragma GCC poison objectAt ownedObjects
