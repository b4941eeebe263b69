// placeholder until the scenes land
