lh_add_gtest(test_args
  app/get_arg_test.cpp
  LIBS lh_args)
