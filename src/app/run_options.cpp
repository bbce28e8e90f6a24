#include "app/run_options.hpp"
