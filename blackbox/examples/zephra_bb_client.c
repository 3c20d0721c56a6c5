/* Example client of the selection library.
 *
 *   zephra_bb_client [-l library] command [request-file [response-file]]
 *
 * Loads the library with dlopen (by default the one next to this program), calls
 * InitBB, points the library at the request and response files when given, calls
 * the command (GetDLLVersion, GetMotors, GetCatalog, GetERP_States, SearchFans,
 * GetFanData, GetBeltDrive or LoadAccessories), prints the response file and calls
 * CloseBB. Text responses in UTF-16 are printed as UTF-8. */
#include <dlfcn.h>
#include <libgen.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#ifndef ZEPHRA_BB_FILE
#define ZEPHRA_BB_FILE "libZephra10BB.so"
#endif

typedef uint8_t (*InitFn)(void);
typedef void (*VoidFn)(void);
typedef void (*PathFn)(const char*);

static const char* const kCommands[] = {"GetDLLVersion", "GetMotors",      "GetCatalog",
                                        "GetERP_States", "SearchFans",     "GetFanData",
                                        "GetBeltDrive",  "LoadAccessories"};

static void* Symbol(void* lib, const char* name) {
  void* fn = dlsym(lib, name);
  if (fn == NULL) fprintf(stderr, "missing export %s\n", name);
  return fn;
}

/* Writes one UTF-16 code unit sequence as UTF-8 (surrogate pairs joined). */
static void PrintUtf16(const unsigned char* p, size_t n, int bigEndian) {
  size_t i;
  for (i = 0; i + 1 < n; i += 2) {
    unsigned long c = bigEndian ? (p[i] << 8 | p[i + 1]) : (p[i + 1] << 8 | p[i]);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < n) {
      unsigned long lo = bigEndian ? (p[i + 2] << 8 | p[i + 3]) : (p[i + 3] << 8 | p[i + 2]);
      c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
      i += 2;
    }
    if (c < 0x80) {
      putchar((int)c);
    } else if (c < 0x800) {
      putchar((int)(0xC0 | c >> 6));
      putchar((int)(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      putchar((int)(0xE0 | c >> 12));
      putchar((int)(0x80 | (c >> 6 & 0x3F)));
      putchar((int)(0x80 | (c & 0x3F)));
    } else {
      putchar((int)(0xF0 | c >> 18));
      putchar((int)(0x80 | (c >> 12 & 0x3F)));
      putchar((int)(0x80 | (c >> 6 & 0x3F)));
      putchar((int)(0x80 | (c & 0x3F)));
    }
  }
}

static int PrintResponse(const char* path) {
  struct stat st;
  FILE* f;
  unsigned char* data;
  long size;
  /* The library answers into a regular file only and leaves anything else as it is. */
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) {
    fprintf(stderr, "no response file %s\n", path);
    return 1;
  }
  f = fopen(path, "rb");
  if (f == NULL) {
    fprintf(stderr, "no response file %s\n", path);
    return 1;
  }
  fseek(f, 0, SEEK_END);
  size = ftell(f);
  fseek(f, 0, SEEK_SET);
  data = malloc(size > 0 ? (size_t)size : 1);
  if (data == NULL || fread(data, 1, (size_t)size, f) != (size_t)size) size = 0;
  fclose(f);
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE)
    PrintUtf16(data + 2, (size_t)size - 2, 0);
  else if (size >= 2 && data[0] == 0xFE && data[1] == 0xFF)
    PrintUtf16(data + 2, (size_t)size - 2, 1);
  else
    fwrite(data, 1, (size_t)size, stdout);
  free(data);
  return 0;
}

static void DefaultLibrary(const char* program, char* out, size_t size) {
  char copy[4096];
  snprintf(copy, sizeof copy, "%s", program);
  snprintf(out, size, "%s/%s", dirname(copy), ZEPHRA_BB_FILE);
}

int main(int argc, char** argv) {
  char library[4096];
  char response[4096];
  const char* command;
  void* lib;
  int arg = 1, known = 0;
  size_t i;
  DefaultLibrary(argv[0], library, sizeof library);
  if (argc > 2 && strcmp(argv[1], "-l") == 0) {
    snprintf(library, sizeof library, "%s", argv[2]);
    arg = 3;
  }
  if (arg >= argc) {
    fprintf(stderr, "usage: %s [-l library] command [request-file [response-file]]\n", argv[0]);
    return 2;
  }
  command = argv[arg];
  for (i = 0; i < sizeof kCommands / sizeof kCommands[0]; ++i)
    known |= !strcmp(command, kCommands[i]);
  if (!known) {
    fprintf(stderr, "unknown command %s\n", command);
    return 2;
  }
  lib = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (lib == NULL) {
    fprintf(stderr, "cannot load %s: %s\n", library, dlerror());
    return 1;
  }
  {
    InitFn init = (InitFn)Symbol(lib, "InitBB");
    VoidFn run = (VoidFn)Symbol(lib, command);
    VoidFn close = (VoidFn)Symbol(lib, "CloseBB");
    PathFn setIn = (PathFn)Symbol(lib, "SetInFile");
    PathFn setOut = (PathFn)Symbol(lib, "SetOutFile");
    if (!init || !run || !close || !setIn || !setOut) return 1;
    /* The response goes next to the library unless a file is named. */
    snprintf(response, sizeof response, "%s", arg + 2 < argc ? argv[arg + 2] : "");
    if (response[0] == '\0') {
      char copy[4096];
      snprintf(copy, sizeof copy, "%s", library);
      snprintf(response, sizeof response, "%s/out.txt", dirname(copy));
    }
    setOut(response);
    if (!init()) {
      fprintf(stderr, "InitBB failed:\n");
      PrintResponse(response);
      return 1;
    }
    if (arg + 1 < argc) setIn(argv[arg + 1]);
    run();
    close();
  }
  dlclose(lib);
  return PrintResponse(response);
}
