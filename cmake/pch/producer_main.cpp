// The source file of the program whose only job is to precompile the test
// programs' headers.
int main() { return 0; }
