# The twelve programs: one executable per edition, each in its own folder.
