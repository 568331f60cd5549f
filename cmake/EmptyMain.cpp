// A program that does nothing: the link check links whole libraries into it.
int main() { return 0; }
