// The assets library consists of its resources, the program picture and the skin, which rcc compiles into
// objects of their own. This file only gives the library a translation unit.
