// An empty program: it runs nothing and returns zero.
int main() {}
